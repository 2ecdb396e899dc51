#include "presentation/motion_choice.h"

#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/shake.h"

namespace tl {
namespace {

constexpr float kStep = 1.0f / 60.0f;

struct MotionCase {
  MotionSetting setting;
  bool systemPrefersReduced;
  bool reduced;
};

TEST(MotionReduced, TheSettingDecidesAndSystemLeavesItToTheSystem) {
  const MotionCase cases[] = {
      {MotionSetting::System, false, false}, {MotionSetting::System, true, true},
      {MotionSetting::Reduced, false, true}, {MotionSetting::Reduced, true, true},
      {MotionSetting::Full, false, false},   {MotionSetting::Full, true, false},
  };
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.setting));
    SCOPED_TRACE(c.systemPrefersReduced);
    EXPECT_EQ(MotionReduced(c.setting, c.systemPrefersReduced), c.reduced);
  }
}

TEST(MotionChoice, FollowsTheSystemsWishAsItChangesWhileLeftToTheSystem) {
  Scene scene;
  EXPECT_FALSE(ReducedMotion(scene));
  scene.device().SetPrefersReducedMotion(true);
  EXPECT_TRUE(ReducedMotion(scene)) << "a screen without a choice follows the system";

  MotionChoice& choice = scene.Create("MotionChoice").Add<MotionChoice>();
  EXPECT_TRUE(ReducedMotion(scene));
  scene.device().SetPrefersReducedMotion(false);
  EXPECT_FALSE(ReducedMotion(scene));
  choice.setting = MotionSetting::Reduced;
  EXPECT_TRUE(ReducedMotion(scene));
  choice.setting = MotionSetting::Full;
  scene.device().SetPrefersReducedMotion(true);
  EXPECT_FALSE(ReducedMotion(scene));
}

// A shaking object with one child, the child's largest swing measured over the shake.
float LargestSwing(MotionSetting setting) {
  Scene scene;
  scene.Create("MotionChoice").Add<MotionChoice>().setting = setting;
  Object& holder = scene.Create("Island");
  Object& look = scene.Create("Mesh", &holder);
  Shake& shake = holder.Add<Shake>();
  scene.Frame(kStep);
  shake.Begin();
  float largest = 0.0f;
  for (int frame = 0; frame < 40; ++frame) {
    scene.Frame(kStep);
    largest = std::max(largest, std::abs(look.localPosition.x));
  }
  EXPECT_NEAR(look.localPosition.x, 0.0f, 1e-6f) << "the look is back where it was";
  return largest;
}

TEST(MotionChoice, AShakeMovesNothingWithReducedMotion) {
  EXPECT_GT(LargestSwing(MotionSetting::Full), 0.05f);
  EXPECT_EQ(LargestSwing(MotionSetting::Reduced), 0.0f);
}

}  // namespace
}  // namespace tl
