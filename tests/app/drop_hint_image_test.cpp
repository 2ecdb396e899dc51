#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/move_player.h"
#include "app/move_script.h"
#include "app/play_session.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/drop_hint.h"
#include "tests/platform/render_fixture.h"

namespace tl::testing {
namespace {

constexpr glm::ivec2 kSize{540, 960};

// The light disc of the gain badge, the islands' counter badge.
bool BadgeLight(const glm::vec4& c) {
  return c.r > 0.85f && c.g > 0.82f && c.b > 0.7f;
}

bool NoRed(const glm::vec4& c) {
  return Near(c, glm::vec4(226.0f, 58.0f, 52.0f, 255.0f) / 255.0f, 0.15f);
}

class DropHintImageTest : public RenderTest {
 protected:
  // Level 11 with an island held by `move`, drawn.
  Image HeldPicture(PlaySession& session, const std::string& before, const std::string& move) {
    session.scene().SetScreenSize(kSize);
    // Past the opening zoom.
    RunFor(session.scene(), 4.0f, 1.0f / 60.0f);
    session.Play(ParseMoves(before));
    EXPECT_FALSE(PlayMove(session.screen(), ParseMoves(move).front(), DragTiming{}, false));
    session.scene().Frame(1.0f / 60.0f);
    return offscreen().RenderToImage(session.scene(), kSize);
  }
  glm::vec2 OnScreen(const Scene& scene, const glm::vec3& world) const {
    return scene.mainCamera()->WorldToScreenPoint(world, glm::vec2(kSize));
  }
};

// The gain floats over the held island on its light badge: both sides of the number show the
// badge, not the island under it.
TEST_F(DropHintImageTest, TheGainBadgeIsDrawnOverTheHeldIsland) {
  PlaySession session(10);
  const Image image = HeldPicture(session, "path>24", "forest>33");
  const DropHint& hint = *session.scene().FindSingle<DropHint>();
  ASSERT_TRUE(hint.pending().has_value());
  const Object& badge = *hint.gainMark->Child("Badge");
  // Between the number and the badge's rim.
  for (float side : {-0.42f, 0.42f}) {
    const glm::vec2 at = OnScreen(session.scene(), badge.WorldPosition() + glm::vec3(side, 0, 0));
    EXPECT_TRUE(BadgeLight(ColourAt(image, at))) << at.x << ", " << at.y;
  }
}

// Over the mountain the red "no" is drawn where the island would be.
TEST_F(DropHintImageTest, TheNoMarkIsDrawnOverAnOccupiedCell) {
  PlaySession session(10);
  const Image image = HeldPicture(session, "path>24", "forest>36");
  const DropHint& hint = *session.scene().FindSingle<DropHint>();
  ASSERT_TRUE(hint.noMark->shownSelf());
  const Object& sign = *hint.noMark->Child("Sprite");
  // The ring's right and left parts, 0.8 of its half-width from the middle.
  int red = 0;
  for (float side : {-0.6f, 0.6f}) {
    const glm::vec2 at = OnScreen(session.scene(), sign.WorldPosition() + glm::vec3(side, 0, 0));
    red += NoRed(ColourAt(image, at)) ? 1 : 0;
  }
  EXPECT_EQ(red, 2);
}

}  // namespace
}  // namespace tl::testing
