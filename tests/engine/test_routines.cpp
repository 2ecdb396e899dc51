/*
 * Drives coroutine routines and repeating calls through a scene in steps of 0.1 s and checks in
 * which frame each step runs. The coroutines at the top are the workloads: they record frame
 * numbers, throw, loop without end or remove their own object. Tests hand them to a component with
 * StartRoutine, then call Frame, which advances time and resumes what is due. The rest covers how
 * both kinds of work end: by finishing, by an error, by cancelling, or with the removal of their
 * object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene.h"
#include "probe.h"

namespace tl {
namespace {

using probes::Probe;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Records the frame of each of its steps: one before the first wait, one after each wait.
Routine Steps(Scene* scene, std::vector<uint64_t>* frames, std::vector<float> waits) {
  frames->push_back(scene->frameCount());
  // The vector is a by-value parameter, so the coroutine frame owns its copy and the loop stays
  // valid across suspensions, after the caller's list is gone.
  for (float wait : waits) {
    co_await Wait{wait};
    frames->push_back(scene->frameCount());
  }
}

Routine Throws(bool beforeFirstWait) {
  if (beforeFirstWait) throw std::runtime_error("first steps");
  co_await Wait{0.1f};
  throw std::runtime_error("later step");
}

// Sets `*destroyed` when the routine's frame is destroyed, with the routine or at its end.
struct DestroyFlag {
  bool* destroyed;
  ~DestroyFlag() { *destroyed = true; }
};

// The loop has no exit, so the flag can only be set by destroying the suspended coroutine, which
// runs the destructors of its locals.
Routine Forever(int* steps, bool* destroyed) {
  DestroyFlag flag{destroyed};
  for (;;) {
    co_await Wait{0.1f};
    ++*steps;
  }
}

Routine RemovesItsOwnObject(Probe* self, std::vector<std::string>* log) {
  co_await Wait{0.1f};
  self->scene().RemoveNow(self->object());
  // The coroutine is still running when its object goes, so its frame has to last until the next
  // suspension. From here it touches only the log, not self.
  log->push_back("after remove");
  co_await Wait{0.1f};
  log->push_back("never");
}

class RoutineTest : public ::testing::Test {
 protected:
  // Must stay declared before owner, whose initializer creates an object in it.
  Scene scene;
  Probe& owner = scene.Create("Owner").Add<Probe>();
};

TEST_F(RoutineTest, FirstStepsRunInsideTheStartingCall) {
  std::vector<uint64_t> frames;
  owner.StartRoutine(Steps(&scene, &frames, {0.5f}));
  // No frame has run yet, so the single 0 comes from the step before the first wait.
  EXPECT_THAT(frames, ElementsAre(0u));
}

TEST_F(RoutineTest, WaitResumesInTheFirstLaterFrameThatLate) {
  struct Case {
    std::vector<float> waits;
    // A wait ends in the first frame whose time reaches it: 0.25 s is passed at 0.3 s, in frame 3.
    // With {0.2, 0.05} the first wait ends in frame 2, and the second, counted from there, in
    // frame 3.
    std::vector<uint64_t> frames;
  };
  // Frames of 0.1 s; the routine starts before frame 1, at time 0.
  const Case cases[] = {
      {{0.0f}, {0, 1}},
      {{0.1f}, {0, 1}},
      {{0.25f}, {0, 3}},
      {{0.3f}, {0, 3}},
      {{0.0f, 0.0f}, {0, 1, 2}},
      {{0.2f, 0.05f}, {0, 2, 3}},
      {{1.0f, 0.5f}, {0, 10, 15}},
  };
  for (const auto& c : cases) {
    Scene scene;
    Probe& probe = scene.Create("Owner").Add<Probe>();
    std::vector<uint64_t> frames;
    probe.StartRoutine(Steps(&scene, &frames, c.waits));
    for (int i = 0; i < 20; ++i) scene.Frame(0.1f);
    EXPECT_THAT(frames, ElementsAreArray(c.frames)) << c.waits.front();
  }
}

TEST_F(RoutineTest, ZeroWaitNeverResumesInTheSameFrame) {
  std::vector<uint64_t> fromStart, fromFrame;
  // Start handlers run within frame 1, so the first step records 1 and the zero wait ends in frame
  // 2. The frame handler below does the same one frame later.
  owner.onStart = [&](Probe&) { owner.StartRoutine(Steps(&scene, &fromStart, {0.0f})); };
  owner.onFrame = [&](Probe& p) {
    if (p.frames == 2) owner.StartRoutine(Steps(&scene, &fromFrame, {0.0f}));
  };
  for (int i = 0; i < 4; ++i) scene.Frame(0.1f);
  EXPECT_THAT(fromStart, ElementsAre(1u, 2u));
  EXPECT_THAT(fromFrame, ElementsAre(2u, 3u));
}

TEST_F(RoutineTest, ErrorsPropagateOutOfTheCallOrFrame) {
  EXPECT_THROW(owner.StartRoutine(Throws(true)), std::runtime_error);
  owner.StartRoutine(Throws(false));
  EXPECT_THROW(scene.Frame(0.1f), std::runtime_error);
  EXPECT_NO_THROW(scene.Frame(0.1f));  // the failed routine is gone
}

TEST_F(RoutineTest, ResumeRunsToTheNextWaitAndRethrows) {
  std::vector<uint64_t> frames;
  // No component owns this routine, so the test resumes it by hand and no time has to pass. It
  // already stands at its first wait, which is why two resumes complete three steps.
  Routine routine = Steps(&scene, &frames, {0.5f, 0.25f});
  EXPECT_FALSE(routine.Done());
  EXPECT_EQ(routine.PendingWait(), 0.5f);
  routine.Resume();
  EXPECT_EQ(routine.PendingWait(), 0.25f);
  routine.Resume();
  EXPECT_TRUE(routine.Done());
  EXPECT_EQ(frames.size(), 3u);
  routine.Resume();  // nothing left to run
  EXPECT_EQ(frames.size(), 3u);

  Routine failing = Throws(false);
  EXPECT_THROW(failing.Resume(), std::runtime_error);
  // An escaped exception also finishes a routine, so it is not resumed again.
  EXPECT_TRUE(failing.Done());
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsRemoved) {
  enum class How { Now, EndOfFrame, WithParent, Reload };
  for (How how : {How::Now, How::EndOfFrame, How::WithParent, How::Reload}) {
    Scene scene;
    Object& parent = scene.Create("Parent");
    Probe& probe = scene.Create("Owner", &parent).Add<Probe>();
    int steps = 0;
    bool destroyed = false;
    probe.StartRoutine(Forever(&steps, &destroyed));
    scene.Frame(0.1f);
    ASSERT_EQ(steps, 1);

    if (how == How::Now) scene.RemoveNow(probe.object());
    // Remove is the deferred form, so the routine may still take a step in the coming frame. That
    // is why the count is sampled after that frame and may reach 2.
    if (how == How::EndOfFrame) scene.Remove(probe.object());
    if (how == How::WithParent) scene.RemoveNow(parent);
    if (how == How::Reload) scene.Reload();
    scene.Frame(0.1f);
    int stepsAfter = steps;
    scene.Frame(0.1f);
    scene.Frame(0.1f);
    EXPECT_EQ(steps, stepsAfter) << static_cast<int>(how);
    EXPECT_LE(steps, 2) << static_cast<int>(how);
    // A routine that merely stopped being resumed would pass the step checks; the flag shows that
    // its frame was really released.
    EXPECT_TRUE(destroyed) << static_cast<int>(how);
  }
}

TEST_F(RoutineTest, RoutineMayRemoveItsOwnObject) {
  std::vector<std::string> log;
  owner.StartRoutine(RemovesItsOwnObject(&owner, &log));
  for (int i = 0; i < 4; ++i) scene.Frame(0.1f);
  EXPECT_THAT(log, ElementsAre("after remove"));
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(RoutineTest, RoutineOfARemovedComponentIsDropped) {
  std::vector<uint64_t> frames;
  scene.RemoveNow(owner.object());
  // The first step still runs and records frame 0, but the wait is never resumed because the
  // component's object is gone.
  owner.StartRoutine(Steps(&scene, &frames, {0.0f}));
  scene.Frame(0.1f);
  EXPECT_THAT(frames, ElementsAre(0u));
}

TEST(RepeatingCalls, FireAfterTheDelayThenEveryPeriod) {
  struct Case {
    float delay, period;
    std::vector<uint64_t> frames;
  };
  // Frames of 0.1 s; set up before frame 1, at time 0.
  const Case cases[] = {
      {0.0f, 0.3f, {1, 3, 6, 9}},
      {0.2f, 0.5f, {2, 7}},
      {0.05f, 0.1f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {1.5f, 1.0f, {}},
  };
  for (const auto& c : cases) {
    Scene scene;
    Probe& probe = scene.Create("Owner").Add<Probe>();
    std::vector<uint64_t> frames;
    probe.InvokeRepeating([&] { frames.push_back(scene.frameCount()); }, c.delay, c.period);
    for (int i = 0; i < 10; ++i) scene.Frame(0.1f);
    EXPECT_THAT(frames, ElementsAreArray(c.frames)) << c.delay << " " << c.period;
  }
}

TEST(RepeatingCalls, SetUpInAStartHandlerFiresInThatFrameAfterFrameHandlers) {
  Scene scene;
  std::vector<std::string> events;
  Probe& probe = scene.Create("Owner").Add<Probe>(&events, "p");
  probe.onStart = [&](Probe& p) {
    p.InvokeRepeating([&] { events.push_back("call"); }, 0.0f, 5.0f);
  };
  // Drops whatever adding the probe logged, so that the list holds frame 1 alone.
  events.clear();
  scene.Frame(0.1f);
  EXPECT_THAT(events, ElementsAre("p:start", "p:frame", "call"));
}

TEST(RepeatingCalls, StopWhenCancelledOrRemoved) {
  Scene scene;
  Probe& cancelled = scene.Create("Cancelled").Add<Probe>();
  Probe& removed = scene.Create("Removed").Add<Probe>();
  Probe& selfCancelling = scene.Create("Self").Add<Probe>();
  int cancelledCalls = 0, removedCalls = 0, selfCalls = 0;
  cancelled.InvokeRepeating([&] { ++cancelledCalls; }, 0.0f, 0.1f);
  removed.InvokeRepeating([&] { ++removedCalls; }, 0.0f, 0.1f);
  selfCancelling.InvokeRepeating(
      [&] {
        ++selfCalls;
        // Cancels from inside the running call, so the scene must cope with its list of calls
        // changing while it fires them. The count stays at 1.
        selfCancelling.CancelInvokes();
      },
      0.0f, 0.1f);
  scene.Frame(0.1f);
  scene.Frame(0.1f);
  cancelled.CancelInvokes();
  scene.RemoveNow(removed.object());
  scene.Frame(0.1f);
  scene.Frame(0.1f);
  // One call in each of the two frames before the cancel and the removal, and none in the two
  // after.
  EXPECT_EQ(cancelledCalls, 2);
  EXPECT_EQ(removedCalls, 2);
  EXPECT_EQ(selfCalls, 1);
}

TEST(RepeatingCalls, KeepRunningWhileTheObjectIsHidden) {
  Scene scene;
  Probe& probe = scene.Create("Owner").Add<Probe>();
  int calls = 0;
  probe.InvokeRepeating([&] { ++calls; }, 0.0f, 0.1f);
  // Hiding, unlike removal, does not stop the calls: three frames still give three.
  probe.object().Hide();
  for (int i = 0; i < 3; ++i) scene.Frame(0.1f);
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace tl
