/*
 * Checks how a level number selects a tutorial picture and sentence and opens or closes the panel.
 * The fixture builds a canvas, a manager and the configured panel in one scene, and its tests
 * share that state. They call the manager directly or, for the close button, send pointer input
 * through the scene and its frames. The level table is repeated here as literal data, so a change
 * of wording, level or picture makes these tests fail.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/tutorial_content.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "session/tutorial_manager.h"

namespace tl {
namespace {

// The level table holder with its configured panel on a portrait interface canvas.
class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object& canvasObject = scene.Create("Canvas");
    canvasObject.Add<UiCanvas>();
    Object& holder = scene.Create("Tutorial Manager");
    manager = &holder.Add<TutorialManager>();
    BuildTutorialPanel(scene, *manager, canvasObject);
    // The first frame runs the manager's start handler, which closes the panel, so the tests begin
    // from a closed panel.
    scene.Frame(0.1f);
  }
  Object& Panel() { return *manager->panel; }
  // Presses and releases the pointer at the centre of `object`'s rectangle.
  void Tap(const Object& object) {
    // Pointer input waits in a queue until a frame runs, so press and release each get a frame of
    // their own.
    const PixelRect rect = object.Get<UiRect>()->ScreenRect(scene.screenSize());
    const glm::vec2 centre(rect.x + rect.w / 2, rect.y + rect.h / 2);
    scene.PointerDown(centre);
    scene.Frame(0.1f);
    scene.PointerUp(centre);
    scene.Frame(0.1f);
  }

  Scene scene;
  TutorialManager* manager = nullptr;
};

TEST_F(TutorialTest, TheScreenStartsWithThePanelClosedAndTenPictures) {
  EXPECT_FALSE(Panel().Shown());
  ASSERT_EQ(manager->tutorialSprites.size(), 10u);
  EXPECT_EQ(manager->tutorialSprites[0].name, "tutorial_0");
  EXPECT_EQ(manager->tutorialSprites[9].name, "tutorial_9");
  EXPECT_TRUE(manager->tutorialText->object().IsDescendantOf(Panel()));
  EXPECT_TRUE(manager->tutorialImage->object().IsDescendantOf(Panel()));
}

TEST_F(TutorialTest, TheStartHandlerClosesAPanelLeftOpen) {
  Object& holder = scene.Create("Second Holder");
  auto& second = holder.Add<TutorialManager>();
  Object& panel = scene.Create("Open Panel");
  // Only the panel is assigned here, so the start handler has to work without a picture or text
  // element.
  second.panel = Ref<Object>(&panel);
  EXPECT_TRUE(panel.Shown());
  scene.Frame(0.1f);
  EXPECT_FALSE(panel.Shown());
}

TEST_F(TutorialTest, EachTutorialLevelOpensItsPictureAndSentence) {
  struct Case {
    int level;
    int picture;
    std::string text;
  };
  // Pictures are numbered without gaps while levels skip: level 5 shows picture 3 and level 19
  // shows picture 9.
  const Case cases[] = {
      {0, 0,
       "Gather the required resources to your city. Place a path to connect the mill to your "
       "city."},
      {1, 1, "Crops grow next to rivers. Place rivers next to the mill to grow more crops."},
      {2, 2,
       "Rivers need to be connected to mountains. Connect them to your mills and place paths to "
       "your city."},
      {5, 3, "Lumber camps require wood. Trees grow next to rivers or other trees."},
      {6, 4, "Some islands are locked and cannot be moved. You can move any other island."},
      {8, 5, "You cannot move islands on sea rocks. Find a way to build around them."},
      {11, 6,
       "Mines need to be next to mountains to collect rock. Mountains can be placed anywhere."},
      {13, 7,
       "Workshops also count as paths: line up the mine and the mill to connect them to your "
       "city."},
      {16, 8, "Fishing lodges gather fish from lakes, formed from three adjacent river islands."},
      {19, 9, "Villages are created next to any path, including workshops."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Closing first proves that the next call opened the panel and that it was not left open by
    // the previous case.
    manager->CloseTutorial();
    manager->CheckTutorial(c.level);
    EXPECT_TRUE(Panel().Shown());
    EXPECT_EQ(manager->tutorialImage->sprite.name, "tutorial_" + std::to_string(c.picture));
    EXPECT_EQ(manager->tutorialText->text, c.text);
  }
}

TEST_F(TutorialTest, ALevelWithoutTutorialOnlyClosesThePanel) {
  // Covers gaps between tutorials (3, 4, 7), levels after the last one (20, 49) and numbers
  // outside the table (-1, 1000).
  for (int level : {3, 4, 7, 20, 49, -1, 1000}) {
    SCOPED_TRACE(level);
    // Level 0 opens the panel first, so the closing below is a visible change.
    manager->CheckTutorial(0);
    ASSERT_TRUE(Panel().Shown());
    manager->CheckTutorial(level);
    EXPECT_FALSE(Panel().Shown());
    // The picture and sentence of the last tutorial stay as they were.
    EXPECT_EQ(manager->tutorialImage->sprite.name, "tutorial_0");
  }
}

TEST_F(TutorialTest, TheCloseButtonHidesThePanel) {
  manager->CheckTutorial(6);
  ASSERT_TRUE(Panel().Shown());
  // A tap on the panel away from the button leaves it open.
  Tap(*Panel().Child("Image"));
  EXPECT_TRUE(Panel().Shown());
  Tap(*Panel().Child("Close"));
  EXPECT_FALSE(Panel().Shown());
}

TEST_F(TutorialTest, AShortPictureListKeepsThePanelsPicture) {
  // Three pictures leave indices 0 to 2, but level 19 asks for 9. The picture is then left alone,
  // still unnamed because no tutorial ran before, while the sentence is set as usual.
  manager->tutorialSprites.resize(3);
  manager->CheckTutorial(19);
  EXPECT_TRUE(Panel().Shown());
  EXPECT_EQ(manager->tutorialImage->sprite.name, "");
  EXPECT_EQ(manager->tutorialText->text,
            "Villages are created next to any path, including workshops.");
}

}  // namespace
}  // namespace tl
