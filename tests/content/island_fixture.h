#pragma once

#include <string>

#include <gtest/gtest.h>

#include "content/island_template.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"

namespace tl::testing {

// A scene holding the island templates, with a maker of fresh islands as the level builder makes
// them: a copy of the template at a position, `locked` set, then `SetMesh`.
class IslandFixture : public ::testing::Test {
 protected:
  Scene scene;
  Object& library = HiddenHolder(scene);
  IslandTemplates templates = BuildIslandTemplates(scene, library);

  Object& Template() const { return *templates.island; }

  Island& Make(const std::string& type, bool locked = false, glm::vec3 at = glm::vec3(0.0f)) {
    Object& copy = scene.Copy(Template());
    copy.localPosition = at;
    Island& island = *copy.Get<Island>();
    island.locked = locked;
    island.SetMesh(rules::IslandTypeFromName(type));
    return island;
  }

 private:
  static Object& HiddenHolder(Scene& scene) {
    Object& holder = scene.Create("Library");
    holder.Hide();
    return holder;
  }
};

}  // namespace tl::testing
