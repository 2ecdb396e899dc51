/*
 * Drives a Scene by hand with chosen time steps and pins down what happens within a frame and in
 * what order. Probe components write entries such as "a:start" to a vector owned by the test,
 * which is compared with an exact list; clearing it first drops entries left by the set-up, such
 * as "a:create". Handlers set on the probes create, remove or reload while a frame is running. Ref
 * handles then tell whether an object has gone, since a plain reference must not be used after
 * that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/scene.h"
#include "probe.h"

namespace tl {
namespace {

using probes::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Carries a value that only the first build sets, so finding it after a reload proves the
// component was kept and not made again.
class Holder : public ComponentOf<Holder> {
 public:
  int value = 0;
};

// Takes the vector by pointer, which must outlive the routine. The zero wait suspends it once, so
// the entry marks when the scene resumes routines.
Routine Mark(std::vector<std::string>* events) {
  co_await Wait{0.0f};
  events->push_back("routine");
}

TEST(SceneFrame, StartHandlersRunInCreationOrderBeforeAnyFrameHandler) {
  Scene scene;
  std::vector<std::string> events;
  Object& a = scene.Create("A");
  Object& b = scene.Create("B");
  b.Add<Probe>(&events, "b");  // made first, so it starts first although it stands later
  a.Add<Probe>(&events, "a");
  events.clear();

  scene.Frame(0.1f);
  EXPECT_THAT(events, ElementsAre("b:start", "a:start", "b:frame", "a:frame"));
  events.clear();
  scene.Frame(0.1f);
  EXPECT_THAT(events, ElementsAre("b:frame", "a:frame"));
}

TEST(SceneFrame, ComponentsMadeDuringAFrameStartInTheNext) {
  Scene scene;
  std::vector<std::string> events;
  Object& a = scene.Create("A");
  Probe& probe = a.Add<Probe>(&events, "a");
  // The probe is added at once, so "s:create" is logged inside this frame, but its start has to
  // wait for the next one.
  probe.onStart = [&](Probe&) { scene.Create("FromStart").Add<Probe>(&events, "s"); };
  probe.onFrame = [&](Probe& p) {
    // The count already includes the current frame, so 1 means the first; without the test each
    // later frame would add another probe.
    if (p.frames == 1) scene.Create("FromFrame").Add<Probe>(&events, "f");
  };
  events.clear();

  scene.Frame(0.1f);
  EXPECT_THAT(events, ElementsAre("a:start", "s:create", "a:frame", "f:create"));
  events.clear();
  scene.Frame(0.1f);
  // Both late probes start before "a:frame", although a is older: starts come first for the whole
  // scene.
  EXPECT_THAT(events, ElementsAre("s:start", "f:start", "a:frame", "s:frame", "f:frame"));
}

TEST(SceneFrame, HiddenObjectsStartWhenShownAndGetNoFramesWhileHidden) {
  Scene scene;
  std::vector<std::string> events;
  Object& parent = scene.Create("Parent");
  Object& child = scene.Create("Child", &parent);
  Probe& probe = child.Add<Probe>(&events, "c");
  // Only the parent is hidden; the child must be held back through it.
  parent.Hide();
  events.clear();

  scene.Frame(0.1f);
  scene.Frame(0.1f);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_FALSE(probe.Started());

  parent.Show();
  scene.Frame(0.1f);
  EXPECT_THAT(events, ElementsAre("c:start", "c:frame"));

  // Hiding after the start costs one frame but does not cause a second start. The vector was not
  // cleared, so the list below covers three frames, with the middle one adding nothing.
  child.Hide();
  scene.Frame(0.1f);
  child.Show();
  scene.Frame(0.1f);
  EXPECT_THAT(events, ElementsAre("c:start", "c:frame", "c:frame"));
}

TEST(SceneFrame, TimeIsTheSumOfFrameSteps) {
  Scene scene;
  std::vector<float> seen;
  Probe& probe = scene.Create("Clock").Add<Probe>();
  probe.onFrame = [&](Probe&) { seen.push_back(scene.time()); };
  for (float dt : {0.5f, 0.25f, 0.125f}) scene.Frame(dt);
  // The steps are powers of two, so the sums are exact in float and can be compared for equality.
  // The first value is 0.5, not 0: time moves on before the frame handlers run.
  EXPECT_THAT(seen, ElementsAre(0.5f, 0.75f, 0.875f));
  EXPECT_EQ(scene.deltaTime(), 0.125f);
  EXPECT_EQ(scene.frameCount(), 3u);
}

TEST(SceneFrame, StagesRunInOrderWithinOneFrame) {
  Scene scene;
  std::vector<std::string> events;
  Object& cameraObject = scene.Create("Camera");
  cameraObject.localPosition = {0, 0, 10};
  cameraObject.Add<Camera>();

  Object& target = scene.Create("Target");
  target.Add<Collider>();
  Probe& probe = target.Add<Probe>(&events, "x");
  // Removal has been requested before the frame, so this checks that it is carried out only after
  // the triggers.
  probe.onTrigger = [&](Probe& p, Collider&) {
    if (p.object().IsRemoved()) events.push_back("removed too early");
  };
  // Neither the target nor the zone is moved from its default place, so their colliders overlap
  // and the trigger fires.
  Object& zone = scene.Create("Zone");
  zone.Add<Collider>().isTrigger = true;

  probe.StartRoutine(Mark(&events));
  probe.InvokeRepeating([&] { events.push_back("timer"); }, 0.0f, 1.0f);
  // The press at the screen centre is held until the next frame: its entry appears although the
  // vector is cleared afterwards.
  scene.PointerDown(scene.screenSize() * 0.5f);
  scene.Remove(target);
  Ref<Object> targetRef = &target;
  events.clear();

  scene.Frame(0.1f);
  EXPECT_THAT(events,
              ElementsAre("x:press", "x:start", "x:frame", "routine", "timer", "x:trigger"));
  EXPECT_FALSE(targetRef);
}

TEST(SceneRemoval, RemovingDuringFrameHandlersIsSafe) {
  Scene scene;
  std::vector<std::string> events;
  Probe& a = scene.Create("A").Add<Probe>(&events, "a");
  Object& b = scene.Create("B");
  b.Add<Probe>(&events, "b");
  Probe& c = scene.Create("C").Add<Probe>(&events, "c");
  Probe& d = scene.Create("D").Add<Probe>(&events, "d");
  Ref<Probe> cRef = &c;
  // Waits for the second frame so that the four probes have started. B goes before its turn and
  // must get no frame, while D, behind both removed objects, must not be skipped.
  a.onFrame = [&](Probe& p) {
    if (p.frames == 2) scene.RemoveNow(b);
  };
  c.onFrame = [&](Probe& p) {
    if (p.frames != 2) return;
    scene.RemoveNow(p.object());  // removes itself and goes on using its own state
    events.push_back(p.tag + " still readable " + std::to_string(p.frames));
  };
  scene.Frame(0.1f);
  events.clear();

  scene.Frame(0.1f);
  EXPECT_THAT(events, ElementsAre("a:frame", "c:frame", "c still readable 2", "d:frame"));
  EXPECT_FALSE(cRef);
  events.clear();
  scene.Frame(0.1f);
  EXPECT_THAT(events, ElementsAre("a:frame", "d:frame"));
  EXPECT_EQ(scene.ObjectCount(), 2u);
  EXPECT_EQ(d.frames, 3);
}

TEST(SceneRemoval, EndOfFrameRemovalDetachesTheSubtreeAndEmptiesReferences) {
  Scene scene;
  std::vector<std::string> events;
  Object& parent = scene.Create("Parent");
  Object& doomed = scene.Create("Doomed", &parent);
  Object& inner = scene.Create("Inner", &doomed);
  Probe& innerProbe = inner.Add<Probe>(&events, "inner");
  Ref<Object> doomedRef = &doomed;
  Ref<Object> innerRef = &inner;
  Ref<Probe> probeRef = &innerProbe;
  // A reference to the base type made from another reference must become empty along with it.
  Ref<Component> asComponent = probeRef;

  Probe& remover = scene.Create("Remover").Add<Probe>(&events, "remover");
  remover.onFrame = [&](Probe&) {
    // Remove only marks the object for the end of the frame, unlike RemoveNow, so the handler may
    // still use it.
    scene.Remove(doomed);
    // Still in place until the frame ends.
    EXPECT_FALSE(doomed.IsRemoved());
    EXPECT_EQ(parent.ChildCount(), 1u);
  };
  events.clear();
  scene.Frame(0.1f);

  EXPECT_THAT(events, ElementsAre("inner:start", "remover:start", "inner:frame", "remover:frame"));
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_FALSE(doomedRef);
  EXPECT_FALSE(innerRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(asComponent);
  EXPECT_EQ(doomedRef.get(), nullptr);
  EXPECT_EQ(scene.Find("Parent/Doomed"), nullptr);
  // Parent and Remover are left; Inner went with Doomed.
  EXPECT_EQ(scene.ObjectCount(), 2u);
}

TEST(SceneRemoval, RemoveAfterWaitsForTheFirstFrameThatLate) {
  struct Case {
    float seconds;
    uint64_t removedInFrame;
  };
  // With steps of 0.1, a delay of 0.25 is passed at 0.3, in frame 3, and 0.3 is met in that same
  // frame. A delay of zero still lasts until the first frame has run.
  const Case cases[] = {{0.0f, 1}, {0.1f, 1}, {0.25f, 3}, {0.3f, 3}, {1.0f, 10}};
  for (const auto& c : cases) {
    Scene scene;
    Object& object = scene.Create("Popup");
    Ref<Object> popup = &object;
    scene.RemoveAfter(object, c.seconds);
    uint64_t removedIn = 0;
    // The limit of 20 frames ends the loop if the object is never removed; removedIn then stays 0
    // and the check fails.
    while (!removedIn && scene.frameCount() < 20) {
      scene.Frame(0.1f);
      if (!popup) removedIn = scene.frameCount();
    }
    EXPECT_EQ(removedIn, c.removedInFrame) << c.seconds;
  }
}

TEST(SceneRemoval, RemoveAfterCountsFromTheFrameItWasAskedIn) {
  Scene scene;
  Ref<Object> popup = &scene.Create("Popup");
  Probe& probe = scene.Create("Owner").Add<Probe>();
  probe.onFrame = [&](Probe& p) {
    // Asked at time 0.2 for 0.2 seconds, so removal is due at 0.4, in frame 4. The frame test also
    // keeps popup from being dereferenced once it is empty.
    if (p.frames == 2) scene.RemoveAfter(*popup, 0.2f);
  };
  for (int frame = 1; frame <= 3; ++frame) {
    scene.Frame(0.1f);
    EXPECT_TRUE(popup) << frame;
  }
  scene.Frame(0.1f);
  EXPECT_FALSE(popup);
}

class ReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs on the first build and again on each reload. The kept objects are made only the first
    // time, as they survive and would otherwise be doubled.
    scene.SetBuilder([this](Scene& s) {
      ++builds;
      Object& screen = s.Create("Screen");
      Probe& probe = screen.Add<Probe>(&events, "screen" + std::to_string(builds));
      probe.onStart = [this](Probe& p) {
        p.InvokeRepeating([this] { ++calls; }, 0.0f, 0.1f);
        p.StartRoutine(Ticks());
      };
      if (builds > 1) return;
      Object& keeper = s.Create("Keeper");
      keeper.KeepOnReload();
      keeper.Add<Probe>(&events, "keeper");
      // Kept although its parent is not, so a reload has to take it out of the old screen before
      // that goes.
      Object& nested = s.Create("Nested", &screen);
      nested.KeepOnReload();
      nested.Add<Holder>().value = 5;
    });
    scene.Build();
  }

  Routine Ticks() {
    // Never ends by itself; it stops when the probe that started it goes.
    for (;;) {
      co_await Wait{0.1f};
      ++ticks;
    }
  }

  Scene scene;
  std::vector<std::string> events;
  int builds = 0;
  int calls = 0;
  int ticks = 0;
};

TEST_F(ReloadTest, RebuildsTheScreenAndKeepsMarkedObjects) {
  scene.Frame(0.1f);
  EXPECT_THAT(events, ElementsAre("screen1:create", "keeper:create", "screen1:start",
                                  "keeper:start", "screen1:frame", "keeper:frame"));
  Ref<Object> oldScreen = scene.Find("Screen");
  // This plain pointer stays valid across the reload because Keeper is a kept object.
  Probe* keeper = scene.Find("Keeper")->Get<Probe>();
  keeper->onFrame = [this](Probe& p) {
    if (p.frames == 2) scene.Reload();
  };
  scene.Frame(0.1f);
  int callsAtReload = calls;
  int ticksAtReload = ticks;
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(oldScreen);
  events.clear();

  scene.Frame(0.1f);
  scene.Frame(0.1f);
  // Keeper's probe is older than the new screen's, so its frame now comes first, the reverse of
  // the first build.
  EXPECT_THAT(events, ElementsAre("screen2:start", "keeper:frame", "screen2:frame", "keeper:frame",
                                  "screen2:frame"));
  EXPECT_EQ(keeper->creates, 1);
  EXPECT_EQ(keeper->starts, 1);
  EXPECT_EQ(keeper->frames, 4);
  // The new screen's own repeating call and routine run; the old ones stopped at the reload.
  EXPECT_EQ(calls - callsAtReload, 2);
  // The routine starts in the third frame and waits 0.1, so it ticks once, in the fourth; the
  // repeating call has no delay and runs in both.
  EXPECT_EQ(ticks - ticksAtReload, 1);

  Object* nested = scene.Find("Nested");
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->Get<Holder>()->value, 5);
  EXPECT_EQ(scene.Find("Screen/Nested"), nullptr);
  EXPECT_EQ(scene.ObjectCount(), 3u);
}

}  // namespace
}  // namespace tl
