// Every screen of the game laid out at every supported screen size and text size, its texts set
// as the renderer sets them: none leaves its box, its button or card, or the screen, and no two
// overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/move_script.h"
#include "app/play_session.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "session/game_menus.h"
#include "session/main_activity.h"
#include "session/saved_progress.h"
#include "session/settings_store.h"
#include "session/tutorial_manager.h"
#include "tests/app/text_layout_check.h"

namespace tl {
namespace {

constexpr float kStep = 1.0f / 60.0f;
// A level with all five goals and the four palettes, not the last one (whose win brings up
// another panel).
constexpr int kBusyLevel = 48;

// Portrait and landscape, from the smallest phone to a large desktop window.
const glm::vec2 kScreens[] = {{320.0f, 568.0f},  {390.0f, 844.0f},  {844.0f, 390.0f},
                              {768.0f, 1024.0f}, {1280.0f, 720.0f}, {1920.0f, 1080.0f}};

std::string SizeName(glm::vec2 size, int textSize) {
  return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)) +
         " at " + std::to_string(textSize) + " %";
}

// The game on one screen at one text size, each of its screens opened in turn and checked.
class ScreenWalk {
 public:
  ScreenWalk(glm::vec2 size, int textSize) : session_(kBusyLevel), name_(SizeName(size, textSize)) {
    scene().SetScreenSize(size);
    session_.settings().SetTextSize(textSize);
    Frames(2);
  }

  Scene& scene() { return session_.scene(); }
  GameMenus& menus() { return *scene().FindSingle<GameMenus>(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene().Frame(kStep);
  }
  // Checks what is on the screen now, named `what`.
  void Check(const std::string& what) {
    Frames(1);
    TextLayoutReport report = CheckTextLayout(scene(), name_ + ", " + what);
    for (std::string& fault : report.faults) faults.push_back(std::move(fault));
    texts += report.texts;
    fullSize += report.fullSize;
    if (report.texts == 0) faults.push_back(name_ + ", " + what + ": no text is shown");
  }

  // The playing screen, every tutorial card, every menu and the level-complete panel.
  void Walk() {
    TutorialManager& tutorials = *scene().FindSingle<TutorialManager>();
    tutorials.CloseTutorial();
    Check("the board with its goals");
    for (int level = 0; level < kLevelCount; ++level) {
      tutorials.CheckTutorial(level);
      if (tutorials.panel->Shown()) Check("the tutorial of level " + std::to_string(level + 1));
    }
    tutorials.CloseTutorial();

    GameMenus& game = menus();
    const auto open = [&](void (GameMenus::*action)(), const std::string& what) {
      (game.*action)();
      Check(what);
    };
    open(&GameMenus::OpenPause, "the pause menu");
    open(&GameMenus::OpenSettings, "the settings");
    open(&GameMenus::OpenLevelSelect, "the level select");
    RaiseFurthestLevel(scene().preferences(), 20);
    open(&GameMenus::OpenEndless, "the endless choice");
    open(&GameMenus::OpenShare, "the share screen");
    open(&GameMenus::OpenEnterCode, "the code entry");
    game.kinds.codeField->SetText("1RAAAAAOgHE89YAdAAAAMX");
    game.PlayEnteredCode();
    Check("the code entry saying what is wrong");
    open(&GameMenus::OpenDaily, "the daily puzzle");
    open(&GameMenus::ShowFinished, "the panel after the last level");
    game.Resume();
    session_.Play(ParseMoves("forest>2"));
    game.OpenPause();
    open(&GameMenus::ChooseRestart, "the restart question");
    game.Back();
    game.Resume();

    MainActivity& level = session_.level();
    level.CheckRequirements(level.session().State().requirements);
    session_.FinishLevelEnd();
    Check("the level-complete panel");
  }

  std::vector<std::string> faults;
  int texts = 0;
  int fullSize = 0;

 private:
  PlaySession session_;
  std::string name_;
};

class TextSizes : public ::testing::TestWithParam<int> {};

TEST_P(TextSizes, NoTextLeavesItsPlaceOrOverlapsAnotherOnAnyScreen) {
  for (glm::vec2 size : kScreens) {
    ScreenWalk walk(size, GetParam());
    walk.Walk();
    for (const std::string& fault : walk.faults) ADD_FAILURE() << fault;
    // The texts grow: nearly all of them as far as the text size asks (a few long ones in
    // tight places only part of the way).
    EXPECT_GE(walk.fullSize * 100, walk.texts * 95) << SizeName(size, GetParam());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTextSize, TextSizes, ::testing::ValuesIn(kTextSizes));

}  // namespace
}  // namespace tl
