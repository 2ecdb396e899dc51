#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/move_player.h"
#include "app/move_script.h"
#include "app/play_session.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "session/game_menus.h"
#include "session/main_activity.h"

namespace tl {

// The real game screen of one level, its menus and controls pressed and its islands dragged
// through the pointer path as a finger would, in frames of a fixed step.
class MenuFixture : public ::testing::Test {
 protected:
  // A stored level without a tutorial.
  static constexpr int kLevel = 3;
  static constexpr float kStep = 1.0f / 60.0f;

  // Starts level index `level`, its progress kept in memory or, with `folder`, saved in that
  // folder, which is removed when the test ends.
  explicit MenuFixture(int level = kLevel, std::optional<std::filesystem::path> folder = {})
      : session(std::make_unique<PlaySession>(level, folder)), folder_(std::move(folder)) {}
  ~MenuFixture() override {
    session.reset();
    if (folder_) std::filesystem::remove_all(*folder_);
  }

  // A data folder under the temporary folder for this test program alone, named after `stem`.
  static std::filesystem::path DataFolder(const std::string& stem) {
    return std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()));
  }
  // The data folder the game saves to; the fixture must have been given one.
  const std::filesystem::path& folder() const { return folder_.value(); }

  Scene& scene() { return session->scene(); }
  MainActivity& Level() { return *scene().FindSingle<MainActivity>(); }
  GameMenus& Game() { return *scene().FindSingle<GameMenus>(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene().Frame(kStep);
  }

  // The control at `path` below the canvas, which must be shown.
  Object& Control(const std::string& path) {
    Object* control = scene().Find("Canvas/" + path);
    EXPECT_NE(control, nullptr) << path;
    EXPECT_TRUE(control && control->Shown()) << path << " is not shown";
    return *control;
  }
  // The text of the control at `path`.
  std::string TextOf(const std::string& path) { return Control(path).Get<UiText>()->text; }

  // Presses and lets go in the middle of the control at `path`, then lets a frame pass, so a
  // reload the control asked for has built the new screen.
  void Tap(const std::string& path) {
    const PixelRect area = Control(path).Get<UiRect>()->ScreenRect(scene().screenSize());
    const glm::vec2 middle{area.x + 0.5f * area.w, area.y + 0.5f * area.h};
    scene().PointerDown(middle);
    Frames(1);
    scene().PointerUp(middle);
    Frames(2);
  }

  // Plays `moves` by the pointer on the screen as it stands now (after any reload), until the
  // level ends; each move must be one the player could make.
  void Play(const std::string& moves) {
    const PlayScreen screen(scene());
    for (const rules::Move& move : ParseMoves(moves)) {
      if (Level().LevelEnding()) break;
      const std::optional<std::string> why = PlayMove(screen, move, DragTiming{});
      ASSERT_FALSE(why) << *why;
    }
  }

  // Saves the progress, ends the game and starts it again on the same data folder with no level
  // asked, as a player quitting and coming back would.
  void Quit() {
    ASSERT_TRUE(session->SaveProgress());
    session = PlaySession::Resuming(folder());
    Frames(2);
  }

  // Runs frames until the level being made is played (at most `seconds` of frames).
  void AwaitMadeLevel(float seconds = 30.0f) {
    for (float waited = 0.0f; waited < seconds && (Game().Making() || !Level().OtherPlayed());
         waited += kStep)
      Frames(1);
    Frames(2);
    ASSERT_NE(Level().OtherPlayed(), nullptr) << "no level was made";
  }

  std::unique_ptr<PlaySession> session;

 private:
  std::optional<std::filesystem::path> folder_;
};

}  // namespace tl
