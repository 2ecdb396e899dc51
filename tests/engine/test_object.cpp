/*
 * Exercises the object tree: lookup by name and by component, visibility, transforms, reparenting
 * and copying. Each test builds a small tree in its own scene, whose root is the parent of objects
 * created without one. Components are found by walking that tree up or down, and world transforms
 * combine an object's local values with those of its parents. Probe components record creation
 * events in a shared list, through which the copy test sees the order in which handlers run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/log.h"
#include "engine/scene.h"
#include "probe.h"

namespace tl {
namespace {

using probes::Probe;
using ::testing::ElementsAre;

// Keeps configured values and a link to another object, as game components do.
class Holder : public ComponentOf<Holder> {
 public:
  int value = 0;
  // A copied component keeps pointing at the same object as the original, even when that object
  // was copied too.
  Ref<Object> target;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(ObjectTree, ChildAndFindMatchExactNames) {
  Scene scene;
  Object& island = scene.Create("Island");
  Object& mesh = scene.Create("Mesh", &island);
  Object& plain = scene.Create("Plain", &mesh);
  scene.Create("Plain", &mesh);  // a second child of the same name is never the answer

  EXPECT_EQ(island.Child("Mesh"), &mesh);
  EXPECT_EQ(island.Child("mesh"), nullptr);
  EXPECT_EQ(island.Child("Mes"), nullptr);
  EXPECT_EQ(island.Find("Mesh/Plain"), &plain);
  EXPECT_EQ(scene.Find("Island/Mesh/Plain"), &plain);
  EXPECT_EQ(island.Find("Mesh/Missing"), nullptr);
  EXPECT_EQ(island.Find("Missing/Plain"), nullptr);
  // An empty path finds nothing, not the island itself.
  EXPECT_EQ(island.Find(""), nullptr);
  EXPECT_EQ(plain.parent(), &mesh);
  EXPECT_EQ(island.parent(), &scene.root());
  EXPECT_EQ(mesh.ChildAt(1).SiblingIndex(), 1u);
  EXPECT_TRUE(plain.IsDescendantOf(island));
  EXPECT_FALSE(island.IsDescendantOf(plain));
  // The scene's root is left out of the count: the island, its mesh and two objects named Plain
  // make 4.
  EXPECT_EQ(scene.ObjectCount(), 4u);
}

TEST(ObjectTree, HiddenAncestorHidesTheSubtree) {
  Scene scene;
  Object& board = scene.Create("Board");
  Object& cell = scene.Create("Cell", &board);
  Object& sprite = scene.Create("Sprite", &cell);

  // Hiding leaves the flags of descendants alone, so showing the board again restores the sprite
  // without touching it.
  board.Hide();
  EXPECT_FALSE(sprite.Shown());
  EXPECT_TRUE(sprite.shownSelf());
  board.Show();
  EXPECT_TRUE(sprite.Shown());
  cell.Show(false);
  EXPECT_FALSE(sprite.Shown());
  EXPECT_TRUE(board.Shown());
}

TEST(ObjectTree, ComponentLookupFollowsHierarchyOrder) {
  Scene scene;
  Object& a = scene.Create("A");
  Object& a1 = scene.Create("A1", &a);
  Object& a2 = scene.Create("A2", &a);
  Object& a2x = scene.Create("A2x", &a2);
  Object& b = scene.Create("B");
  Probe& pa = a.Add<Probe>(nullptr, "a");
  Probe& pb = b.Add<Probe>(nullptr, "b");  // made before the deeper ones: order is the tree's
  Probe& pa1 = a1.Add<Probe>(nullptr, "a1");
  Probe& pa2 = a2.Add<Probe>(nullptr, "a2");
  Probe& pa2x = a2x.Add<Probe>(nullptr, "a2x");
  Holder& holder = a.Add<Holder>();
  // Hiding A2 also removes A2x from the default search, since it lies below; passing true brings
  // both back.
  a2.Hide();

  EXPECT_THAT(scene.root().GetInChildren<Probe>(), ElementsAre(&pa, &pa1, &pb));
  EXPECT_THAT(scene.root().GetInChildren<Probe>(true), ElementsAre(&pa, &pa1, &pa2, &pa2x, &pb));
  // The search starts at the object itself, so a hidden starting object yields nothing.
  EXPECT_THAT(a2.GetInChildren<Probe>(), ElementsAre());
  // The upward search also begins with the object itself, and it passes through the hidden A2 to
  // reach the holder.
  EXPECT_EQ(a2x.GetInParent<Probe>(), &pa2x);
  EXPECT_EQ(a2x.GetInParent<Holder>(), &holder);
  EXPECT_EQ(b.GetInParent<Holder>(), nullptr);
  EXPECT_EQ(a.Get<Holder>(), &holder);
  EXPECT_EQ(a.GetInChild<Probe>(), &pa);

  a.Hide();
  EXPECT_EQ(scene.FindSingle<Probe>(), &pa);  // hidden objects count for single lookups
  EXPECT_EQ(scene.FindSingle<Holder>(), &holder);
}

TEST(ObjectTransform, WorldFollowsParentPositionRotationAndScale) {
  Scene scene;
  Object& parent = scene.Create("Parent");
  parent.localPosition = {1, 2, 3};
  parent.localRotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));
  parent.localScale = glm::vec3(2.0f);
  Object& child = scene.Create("Child", &parent);
  child.localPosition = {1, 0, 0};
  child.localRotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));

  // A quarter turn about y takes +x to -z; the parent's scale doubles the offset.
  ExpectNear(child.WorldPosition(), {1, 2, 1});
  ExpectNear(glm::vec3(child.WorldMatrix()[3]), {1, 2, 1});
  // The parent's scale of 2 turns the local unit along y into a length of 2.
  ExpectNear(child.ToWorld({0, 1, 0}),
             child.WorldPosition() + child.WorldRotation() * glm::vec3(0, 2, 0));
  glm::quat expected = parent.localRotation * child.localRotation;
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(child.WorldRotation(), expected)), 1.0f, 1e-5f);

  // The setters must undo the parent's offset, quarter turn and scale to store local values that
  // give the requested world ones.
  child.SetWorldPosition({5, -1, 0});
  ExpectNear(child.WorldPosition(), {5, -1, 0});
  glm::quat turn = glm::angleAxis(0.3f, glm::normalize(glm::vec3(1, 1, 0)));
  child.SetWorldRotation(turn);
  EXPECT_NEAR(std::abs(glm::dot(child.WorldRotation(), turn)), 1.0f, 1e-5f);
}

TEST(ObjectTransform, SetParentKeepsWorldOrLocalTransform) {
  Scene scene;
  Object& from = scene.Create("From");
  from.localPosition = {0, 1, 0};
  from.localScale = glm::vec3(2.0f);
  Object& to = scene.Create("To");
  to.localPosition = {10, 0, 0};
  to.localRotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
  to.localScale = glm::vec3(4.0f);

  Object& kept = scene.Create("Kept", &from);
  kept.localPosition = {1, 0, 0};
  // Taken before the move: the parent's scale of 2 and its offset put the object at 2, 1, 0.
  glm::vec3 world = kept.WorldPosition();
  glm::quat rotation = kept.WorldRotation();
  kept.SetParent(to, true);
  EXPECT_EQ(kept.parent(), &to);
  EXPECT_EQ(to.children().back().get(), &kept);
  EXPECT_EQ(from.ChildCount(), 0u);
  ExpectNear(kept.WorldPosition(), world);
  EXPECT_NEAR(std::abs(glm::dot(kept.WorldRotation(), rotation)), 1.0f, 1e-5f);
  ExpectNear(kept.localScale, glm::vec3(0.5f));  // world scale 2 under a parent of scale 4

  Object& local = scene.Create("Local", &from);
  local.localPosition = {1, 0, 0};
  local.SetParent(to);
  ExpectNear(local.localPosition, {1, 0, 0});
  // Local values are kept, so the object jumps: 1 becomes 4 by scale, the half turn makes it -4,
  // and 10 - 4 = 6.
  ExpectNear(local.WorldPosition(), {6, 0, 0});
}

TEST(ObjectTransform, SetParentIntoOwnSubtreeIsRefused) {
  Scene scene;
  Object& a = scene.Create("A");
  Object& b = scene.Create("B", &a);
  // Either move would create a cycle in the tree; the refusal leaves both parents as they were and
  // writes to the log.
  a.SetParent(b);
  a.SetParent(a);
  EXPECT_EQ(a.parent(), &scene.root());
  EXPECT_EQ(b.parent(), &a);
  EXPECT_FALSE(scene.log().lines().empty());
}

TEST(ObjectCopy, CopiesTheSubtreeAndRunsCreationAfterTheWholeTree) {
  Scene scene;
  std::vector<std::string> events;
  Object& outside = scene.Create("Outside");
  Object& original = scene.Create("Island");
  original.localPosition = {1, 2, 3};
  original.localScale = glm::vec3(0.5f);
  Object& mesh = scene.Create("Mesh", &original);
  Object& plain = scene.Create("Plain", &mesh);
  plain.Hide();
  scene.Create("Center", &original);
  original.Add<Probe>(&events, "island");
  mesh.Add<Probe>(&events, "mesh");
  plain.Add<Probe>(&events, "plain");
  Holder& holder = original.Add<Holder>();
  holder.value = 7;
  holder.target = &outside;
  Holder& inner = mesh.Add<Holder>();
  inner.target = &plain;

  // Every creation handler of the copy already sees the whole copied tree under its parent.
  std::vector<bool> sawWholeTree;
  // Set after the original's own creation has run, so it fires through its copy in the new Probe.
  // Only the island's Probe gets it, hence the single entry expected in sawWholeTree.
  original.Get<Probe>()->onCreate = [&](Probe& p) {
    Object& root = p.object();
    sawWholeTree.push_back(root.Find("Mesh/Plain") && root.Child("Center") &&
                           root.parent() == &outside);
  };
  // Drops the entries from building the original, leaving room for those of the copy alone.
  events.clear();

  Object& copy = scene.Copy(original, &outside);
  EXPECT_THAT(events, ElementsAre("island:create", "mesh:create", "plain:create"));
  EXPECT_THAT(sawWholeTree, ElementsAre(true));

  EXPECT_EQ(copy.name(), "Island");
  EXPECT_EQ(copy.parent(), &outside);
  EXPECT_EQ(copy.localPosition, original.localPosition);
  EXPECT_EQ(copy.localScale, original.localScale);
  ASSERT_NE(copy.Find("Mesh/Plain"), nullptr);
  EXPECT_NE(copy.Find("Mesh/Plain"), &plain);
  EXPECT_FALSE(copy.Find("Mesh/Plain")->shownSelf());
  EXPECT_EQ(copy.ChildCount(), 2u);

  Holder* copiedHolder = copy.Get<Holder>();
  ASSERT_NE(copiedHolder, nullptr);
  EXPECT_NE(copiedHolder, &holder);
  EXPECT_EQ(copiedHolder->value, 7);
  EXPECT_EQ(&copiedHolder->object(), &copy);
  EXPECT_EQ(copiedHolder->target.get(), &outside);
  // Links into the template stay on the template; the copy finds its own children by name.
  EXPECT_EQ(copy.Child("Mesh")->Get<Holder>()->target.get(), &plain);
  // The count is copied state (1) plus the copy's own single creation.
  EXPECT_EQ(copy.Get<Probe>()->creates, 2);
  EXPECT_EQ(original.Get<Probe>()->creates, 1);
  // No frame has run, so the copy is created but not started.
  EXPECT_FALSE(copy.Get<Probe>()->Started());

  copiedHolder->value = 9;
  EXPECT_EQ(holder.value, 7);
  // Five objects were built by hand and the copy adds four: the island, its mesh, Plain and
  // Center.
  EXPECT_EQ(scene.ObjectCount(), 9u);
}

TEST(ObjectCopy, AddRunsCreationAtOnce) {
  Scene scene;
  std::vector<std::string> events;
  Object& object = scene.Create("Thing");
  Probe& probe = object.Add<Probe>(&events, "p");
  // Add has run the creation handler by the time it returns, so no frame is needed.
  EXPECT_EQ(probe.creates, 1);
  EXPECT_EQ(&probe.object(), &object);
  EXPECT_EQ(&probe.scene(), &scene);
  EXPECT_THAT(events, ElementsAre("p:create"));
}

}  // namespace
}  // namespace tl
