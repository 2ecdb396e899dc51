#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "transport/cart.h"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Bare islands along a road and a cart of one moving part, without the game screen: an island is
// an `Island` with its "Center" trigger, a cart a "Cart" holding a "Wagon" part.
struct Road {
  Scene scene;

  Island& Stop(const std::string& name, glm::vec3 at) {
    Object& object = scene.Create(name);
    object.SetWorldPosition(at);
    Island& island = object.Add<Island>();
    // A resting island glides to where it rests.
    island.currentPosition = at;
    Object& centre = scene.Create("Center", &object);
    centre.localPosition = glm::vec3(0.0f, 0.3f, 0.0f);
    auto& trigger = centre.Add<Collider>();
    trigger.boxSize = glm::vec3(0.4f);
    trigger.isTrigger = true;
    return island;
  }

  Object& Cart(glm::vec3 at) {
    Object& cart = scene.Create("Cart");
    cart.SetWorldPosition(at);
    Object& wagon = scene.Create("Wagon", &cart);
    wagon.Add<tl::Cart>();
    auto& trigger = wagon.Add<Collider>();
    trigger.boxCenter = glm::vec3(0.0f, 0.08f, 0.0f);
    trigger.boxSize = glm::vec3(0.18f, 0.16f, 0.26f);
    trigger.isTrigger = true;
    return cart;
  }
};

TEST(CartRoute, APartHeadsForEachIslandOfItsRouteInTurnAndTheCartGoesAtTheEnd) {
  Road road;
  Island& sender = road.Stop("mine", glm::vec3(0.0f));
  Island& first = road.Stop("path", glm::vec3(0.0f, 0.0f, 1.5f));
  Island& turn = road.Stop("bend", glm::vec3(1.3f, 0.0f, 2.25f));
  Island& city = road.Stop("city", glm::vec3(2.6f, 0.0f, 1.5f));
  const auto route = std::make_shared<const IslandList>(
      IslandList{Ref<Island>(&first), Ref<Island>(&turn), Ref<Island>(&city)});
  Ref<Object> cart(&road.Cart(sender.object().WorldPosition()));
  StartCartParts(*cart, route, &sender);
  Ref<Object> wagon(cart->Child("Wagon"));

  std::vector<std::string> targets;
  glm::vec3 last = wagon->WorldPosition();
  float removedAt = -1.0f;
  for (int frame = 0; frame < 10 * 60 && removedAt < 0.0f; ++frame) {
    const Island* next = wagon->Get<tl::Cart>()->nextIsland.get();
    const std::string name = next ? next->object().name() : "";
    if (targets.empty() || targets.back() != name) targets.push_back(name);
    last = wagon->WorldPosition();
    road.scene.Frame(kFrame);
    if (!cart) {
      removedAt = road.scene.time();
    } else {
      // At 1 unit per second, never faster.
      EXPECT_LE(glm::distance(wagon->WorldPosition(), last), kFrame + 1e-5f);
    }
  }
  EXPECT_EQ(targets, (std::vector<std::string>{"path", "bend", "city"}));
  // Three steps of 1.5 at 1 unit per second, less the reach of the triggers.
  EXPECT_GT(removedAt, 3.5f);
  EXPECT_LT(removedAt, 5.0f);
  EXPECT_LT(glm::distance(last, city.object().Child("Center")->WorldPosition()), 0.5f);
  EXPECT_FALSE(wagon);
}

TEST(CartRoute, APartWithoutAnIslandAheadStandsStill) {
  Road road;
  Island& sender = road.Stop("mine", glm::vec3(0.0f));
  Island& city = road.Stop("city", glm::vec3(0.0f, 0.0f, 1.5f));
  Object& cart = road.Cart(sender.object().WorldPosition());
  StartCartParts(cart, std::make_shared<const IslandList>(IslandList{Ref<Island>(&city)}), &sender);
  for (int frame = 0; frame < 30; ++frame) road.scene.Frame(kFrame);
  road.scene.RemoveNow(city.object());
  const glm::vec3 stopped = cart.Child("Wagon")->WorldPosition();
  for (int frame = 0; frame < 60; ++frame) road.scene.Frame(kFrame);
  EXPECT_EQ(cart.Child("Wagon")->WorldPosition(), stopped);
}

TEST(CartRoute, RotateTowardsTurnsByAtMostTheStep) {
  const glm::vec3 x{1.0f, 0.0f, 0.0f};
  const glm::vec3 z{0.0f, 0.0f, 1.0f};
  const glm::vec3 half = RotateTowards(z, x * 3.0f, 0.25f);
  EXPECT_NEAR(glm::length(half), 1.0f, 1e-5f);
  EXPECT_NEAR(std::acos(glm::dot(half, z)), 0.25f, 1e-4f);
  EXPECT_GT(half.x, 0.0f);
  EXPECT_NEAR(glm::distance(RotateTowards(z, x, 2.0f), x), 0.0f, 1e-5f);
  const glm::vec3 back = RotateTowards(z, -z, 0.5f);
  EXPECT_NEAR(std::acos(glm::dot(back, z)), 0.5f, 1e-4f);
  EXPECT_EQ(RotateTowards(z, glm::vec3(0.0f), 0.5f), z);
}

TEST(CartRoute, FacePointTurnsTheForwardAxisTowardsTheTargetAndKeepsUpUp) {
  Scene scene;
  Object& object = scene.Create("Part");
  FacePoint(object, glm::vec3(3.0f, 0.0f, 0.0f));
  const glm::vec3 forward = object.WorldRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(glm::distance(forward, glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
  const glm::quat before = object.WorldRotation();
  // Straight above: no turn keeps up up, so the rotation stays.
  FacePoint(object, glm::vec3(0.0f, 2.0f, 0.0f));
  EXPECT_EQ(object.WorldRotation(), before);
}

}  // namespace
}  // namespace tl
