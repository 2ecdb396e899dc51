/*
 * Checks the components that animate scenery over time: spinning, bobbing, rolling, striding,
 * smoking and pulsing, along with the phase derived from a place. The tests step a scene by frames
 * of 1/60 s and compare angles, positions or scales with what the elapsed time or the travelled
 * distance should give. Motions that swing are sampled on each frame for their extremes, which
 * must stay within the set reach and also come close to it. Rolling and striding depend on how far
 * the parent object moved, so those tests move it by hand between frames.
 */
#include "presentation/motion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/effects.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// The angle in degrees by which `rotation` differs from no turn.
float TurnDegrees(const glm::quat& rotation) {
  // The small turns measured here come out without a sign, so a roll to either side counts the
  // same.
  return glm::degrees(glm::angle(rotation));
}

// A crops-like look: the animation switch on its fields, the spinner on sails further away.
struct Look {
  // Members are initialised in the order they are declared, and each one below uses those above
  // it, so the order must stay.
  Scene scene;
  Object& look = scene.Create("Crops");
  AnimationSwitch& animation = scene.Create("Props", &look).Add<AnimationSwitch>();
  // The sails hang under the mill and the switch under the props, so the two share only the look
  // as an ancestor.
  Object& sails = scene.Create("Sails", &scene.Create("Mill", &look));
  Spinner& spinner = sails.Add<Spinner>();
};

TEST(Spinner, FollowsTheAnimationOfItsLook) {
  Look l;
  l.spinner.followsAnimation = true;
  l.spinner.degreesPerSecond = 60.0f;
  l.scene.Frame(kStep);
  const float first = l.spinner.angle();
  for (int i = 0; i < 30; ++i) l.scene.Frame(kStep);
  // At 60 degrees per second, 30 frames turn by 30 degrees. Adding 360 before the remainder covers
  // a wrap in between: from 350 to 20 is -330, which becomes 30.
  EXPECT_NEAR(std::fmod(l.spinner.angle() - first + 360.0f, 360.0f), 30.0f, 0.5f);

  l.animation.playing = false;
  const float stopped = l.spinner.angle();
  const glm::quat pose = l.sails.localRotation;
  for (int i = 0; i < 30; ++i) l.scene.Frame(kStep);
  EXPECT_FLOAT_EQ(l.spinner.angle(), stopped);
  EXPECT_EQ(l.sails.localRotation, pose);
}

TEST(Spinner, TurnsAboutItsAxisOnTopOfItsStartingTurn) {
  Look l;
  const glm::quat start = glm::angleAxis(glm::radians(40.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  l.sails.localRotation = start;
  l.animation.playing = false;  // not followed, so it turns anyway
  for (int i = 0; i < 20; ++i) l.scene.Frame(kStep);
  // Multiplying the spin on the right turns the sails about their own z axis, after the starting
  // turn.
  const glm::quat expected =
      start * glm::angleAxis(glm::radians(l.spinner.angle()), glm::vec3(0.0f, 0.0f, 1.0f));
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(l.sails.localRotation, expected)), 1.0f, 1e-5f);
  // Without this, sails that never moved would pass the check above with an angle of 0.
  EXPECT_GT(TurnDegrees(glm::inverse(start) * l.sails.localRotation), 0.1f);
}

TEST(Spinner, CopiesStartOutOfStepAndFollowTheirOwnLook) {
  Look l;
  l.spinner.followsAnimation = true;
  Object& copy = l.scene.Copy(l.look);
  copy.localPosition = glm::vec3(3.0f, 0.0f, 1.0f);
  // Stopping the original after the copy was made leaves the copy's own switch playing; done
  // earlier, the copy would have taken over the stopped state.
  l.animation.playing = false;
  l.scene.Frame(kStep);
  Spinner* other = copy.Find("Mill/Sails")->Get<Spinner>();
  const float before = other->angle();
  l.scene.Frame(kStep);
  EXPECT_NE(other->angle(), before) << "the copy follows its own, still playing, animation";
  EXPECT_NE(other->angle(), l.spinner.angle());
}

TEST(Bobbing, RocksAboutWhereItStartedWithinItsReach) {
  Scene scene;
  Object& boat = scene.Create("Boat");
  boat.localPosition = glm::vec3(1.0f, 2.0f, 3.0f);
  Bobbing& bob = boat.Add<Bobbing>();
  bob.height = 0.02f;
  bob.rollDegrees = 6.0f;
  bob.period = 2.0f;
  float lowest = 10.0f, highest = -10.0f, widestRoll = 0.0f;
  // 150 frames are 2.5 s, more than the period of 2 s, so both the highest and the lowest point
  // are passed.
  for (int i = 0; i < 150; ++i) {
    scene.Frame(kStep);
    lowest = std::min(lowest, boat.localPosition.y);
    highest = std::max(highest, boat.localPosition.y);
    widestRoll = std::max(widestRoll, TurnDegrees(boat.localRotation));
    EXPECT_FLOAT_EQ(boat.localPosition.x, 1.0f);
    EXPECT_FLOAT_EQ(boat.localPosition.z, 3.0f);
  }
  EXPECT_GE(lowest, 2.0f - 0.02f - 1e-5f);
  EXPECT_LE(highest, 2.0f + 0.02f + 1e-5f);
  EXPECT_GT(highest - lowest, 0.03f) << "a full period rises and falls";
  EXPECT_LE(widestRoll, 6.0f + 1e-3f);
  EXPECT_GT(widestRoll, 5.0f);
}

struct RollCase {
  float stepPerFrame;
  float expectedDegrees;
};

class RollerTravel : public ::testing::TestWithParam<RollCase> {};

// A wheel of radius 0.05 under a body moved by hand ten frames in a row.
TEST_P(RollerTravel, TurnsByTheDistanceTheBodyTravels) {
  const RollCase& c = GetParam();
  Scene scene;
  Object& body = scene.Create("Wagon");
  Object& axle = scene.Create("Wheels", &body);
  Roller& roller = axle.Add<Roller>();
  roller.radius = 0.05f;
  // This frame gives the roller a place to measure from, so that all ten moves below count.
  scene.Frame(kStep);
  for (int i = 0; i < 10; ++i) {
    body.localPosition += glm::vec3(c.stepPerFrame, 0.0f, 0.0f);
    scene.Frame(kStep);
  }
  EXPECT_NEAR(roller.angle(), c.expectedDegrees, 0.05f);
  // The turn is about the wheel's own x axis.
  const glm::vec3 axis = axle.localRotation * glm::vec3(1.0f, 0.0f, 0.0f);
  EXPECT_NEAR(axis.x, 1.0f, 1e-4f);
}

// The angle is distance over radius: ten steps of 0.005 make 0.05, which over 0.05 is 1 radian or
// about 57.3 degrees. Ten steps of -0.004 give 0.8 radians, about 45.8 degrees, with a positive
// sign although the body goes backwards. A step of 2 in one frame is taken as a jump and adds
// nothing.
INSTANTIATE_TEST_SUITE_P(Steps, RollerTravel,
                         ::testing::Values(RollCase{0.0f, 0.0f},  // standing
                                           RollCase{0.005f, glm::degrees(0.05f / 0.05f)},
                                           RollCase{-0.004f, glm::degrees(0.04f / 0.05f)},
                                           RollCase{2.0f, 0.0f}));  // placed, not driven

TEST(Stride, PairsSwingInTurnWithinTheirReach) {
  Scene scene;
  Object& horse = scene.Create("Horse");
  Object& fore = scene.Create("FrontLegs", &horse);
  Object& hind = scene.Create("HindLegs", &horse);
  for (Object* legs : {&fore, &hind}) {
    Stride& stride = legs->Add<Stride>();
    stride.stepLength = 0.2f;
    stride.swingDegrees = 30.0f;
    // The pairs start half a circle apart, which is why their angles are expected to be opposite
    // on each frame.
    stride.phase = legs == &fore ? 0.0f : 3.14159265f;
  }
  scene.Frame(kStep);
  float widest = 0.0f;
  // 40 moves of 0.007 cover 0.28, more than one step length of 0.2, so the swing comes near its
  // full reach.
  for (int i = 0; i < 40; ++i) {
    horse.localPosition.z += 0.007f;
    scene.Frame(kStep);
    const float a = glm::eulerAngles(fore.localRotation).x;
    const float b = glm::eulerAngles(hind.localRotation).x;
    EXPECT_NEAR(a, -b, 1e-3f) << "frame " << i;
    EXPECT_LE(std::abs(glm::degrees(a)), 30.0f + 1e-3f);
    widest = std::max(widest, std::abs(glm::degrees(a)));
  }
  EXPECT_GT(widest, 25.0f);
  // Standing still keeps the last pose.
  const glm::quat pose = fore.localRotation;
  scene.Frame(kStep);
  EXPECT_EQ(fore.localRotation, pose);
}

TEST(SmokeEmitter, StartsItsPuffsOneAfterAnother) {
  Scene scene;
  Object& smoke = scene.Create("Smoke");
  SmokeEmitter& emitter = smoke.Add<SmokeEmitter>();
  emitter.interval = 0.5f;
  std::vector<ParticleEffect*> puffs;
  for (int i = 0; i < 3; ++i) {
    auto& puff = scene.Create("Puff", &smoke).Add<ParticleEffect>();
    puff.playOnStart = false;
    puff.loop = true;
    puff.lifetime = 1.5f;
    puffs.push_back(&puff);
  }
  auto playing = [&] {
    int count = 0;
    for (const ParticleEffect* puff : puffs) count += puff->IsPlaying() ? 1 : 0;
    return count;
  };
  EXPECT_EQ(playing(), 0);
  scene.Frame(kStep);
  EXPECT_EQ(playing(), 1);
  for (int i = 0; i < 30; ++i) scene.Frame(kStep);  // 0.52 s
  EXPECT_EQ(playing(), 2);
  // 61 frames have now run, about 1.02 s, just past the second interval.
  for (int i = 0; i < 30; ++i) scene.Frame(kStep);
  EXPECT_EQ(playing(), 3);
  // Evenly spaced in age, and still going long after their lifetime.
  for (int i = 0; i < 200; ++i) scene.Frame(kStep);
  EXPECT_EQ(playing(), 3);
  // Ages are compared within one lifetime of 1.5 s, so a puff that has started over still fits:
  // ages 0.2 and 1.2 give -1.0 + 1.5 = 0.5.
  const float gap = std::fmod(puffs[0]->age() - puffs[1]->age() + 1.5f, 1.5f);
  EXPECT_NEAR(gap, 0.5f, 2.0f * kStep);
}

// Half a second hidden is five intervals long, yet no puff may start; one frame after the chimney
// is shown, the first one must.
TEST(SmokeEmitter, StaysStillWhileHidden) {
  Scene scene;
  Object& chimney = scene.Create("Chimney");
  Object& smoke = scene.Create("Smoke", &chimney);
  smoke.Add<SmokeEmitter>().interval = 0.1f;
  auto& puff = scene.Create("Puff", &smoke).Add<ParticleEffect>();
  puff.playOnStart = false;
  puff.loop = true;
  chimney.Hide();
  for (int i = 0; i < 30; ++i) scene.Frame(kStep);
  EXPECT_FALSE(puff.IsPlaying());
  chimney.Show();
  scene.Frame(kStep);
  EXPECT_TRUE(puff.IsPlaying());
}

// The scale grows from its starting value and never falls below it: 2 up to 2 * 1.05 = 2.1. The 70
// frames cover more than the period of 1 s, so nearly the whole 0.1 has to be seen.
TEST(Pulse, BreathesInTheGroundPlaneOnly) {
  Scene scene;
  Object& surf = scene.Create("Surf");
  surf.localScale = glm::vec3(2.0f, 1.0f, 2.0f);
  Pulse& pulse = surf.Add<Pulse>();
  pulse.amount = 0.05f;
  pulse.period = 1.0f;
  float smallest = 10.0f, largest = 0.0f;
  for (int i = 0; i < 70; ++i) {
    scene.Frame(kStep);
    EXPECT_FLOAT_EQ(surf.localScale.y, 1.0f);
    EXPECT_FLOAT_EQ(surf.localScale.x, surf.localScale.z);
    smallest = std::min(smallest, surf.localScale.x);
    largest = std::max(largest, surf.localScale.x);
  }
  EXPECT_GE(smallest, 2.0f - 1e-5f);
  EXPECT_LE(largest, 2.0f * 1.05f + 1e-5f);
  EXPECT_GT(largest - smallest, 0.09f);
}

TEST(PhaseAt, SpreadsNearbyPlacesOverTheCircle) {
  std::vector<float> phases;
  for (int x = 0; x < 8; ++x) {
    const float phase = PhaseAt(glm::vec3(1.5f * x, 0.26f, 0.866f * x));
    EXPECT_GE(phase, 0.0f);
    EXPECT_LT(phase, 6.2832f);
    phases.push_back(phase);
  }
  // The same place has to give the same phase again, even after calls for other places.
  EXPECT_EQ(PhaseAt(glm::vec3(1.5f, 0.26f, 0.866f)), phases[1]);
  const auto [lowest, highest] = std::minmax_element(phases.begin(), phases.end());
  // Neighbours must not move in step, so eight places in a row have to span nearly half the
  // circle.
  EXPECT_GT(*highest - *lowest, 3.0f);
}

}  // namespace
}  // namespace tl
