#pragma once

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/move_player.h"
#include "app/move_script.h"
#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "content/game_start.h"
#include "engine/camera.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "platform/desktop/desktop_game.h"
#include "platform/desktop/window_game.h"
#include "session/level_hand_off.h"
#include "session/main_activity.h"
#include "session/pan_zoom.h"
#include "session/saved_progress.h"
#include "tests/platform/window_harness.h"

namespace tl {

// Frames the test waits for anything before giving up; frames are real-time and long under
// software rendering, so this is generous.
constexpr int kPatience = 2000;

// The game screen at a saved level in its own window, played with the mouse.
class WindowPlayFixture : public ::testing::Test {
 protected:
  // Opens the window on a fresh game screen whose saved level is `levelNb`.
  void Open(int levelNb) {
    std::string why;
    if (!DisplayReachable(why)) GTEST_SKIP() << "no display reachable: " << why;
    folder = std::filesystem::temp_directory_path() /
             ("tidelands-window-play-" + std::to_string(getpid()) + "-" + std::to_string(levelNb));
    std::filesystem::create_directories(folder);
    StartGame(scene, {.dataFolder = folder, .level = StoredLevel(levelNb)});
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
  }

  // Starts the game again after its window closed: the saved preferences are read anew from the
  // data folder, the screen is built for the level they resume and a new window opens on it.
  void StartAgain() {
    window.reset();
    UseSavedFolder();
    HandOverLevel(scene, ResumedLevel(scene.preferences(), scene.log()));
    scene.Reload();
    scene.Frame(0.0f);
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
  }

  // Reads the scene's preferences from the test's data folder.
  void UseSavedFolder() {
    scene.SetPreferences(
        std::make_unique<Preferences>(folder / kPreferencesFileName, [](const std::string&) {}));
  }

  // Opens a window on the scene with the game's own keys and quit.
  void OpenWindow() {
    std::string why;
    WindowOptions options;
    options.mute = true;
    UseGameKeys(scene, options);
    window = OpenTestWindow(scene, options, why);
    ASSERT_TRUE(window) << why;
    IsolateFromDisplay(*window);
  }

  void TearDown() override {
    window.reset();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  // Steps frames until `done` holds; false when the window closed or patience ran out.
  bool StepUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < kPatience; ++frame) {
      if (done()) return true;
      if (!window->Step()) return false;
    }
    return done();
  }

  // Steps until the level takes input and its opening zoom has ended, so the points the mouse
  // aims at stay put: on a loaded machine one long frame moves the zooming camera by a cell.
  void WaitForPlay() {
    ASSERT_TRUE(StepUntil([&] {
      const PanZoom* zoom = scene.FindSingle<PanZoom>();
      return Level() && Level()->canClick && (!zoom || zoom->ZoomEnded());
    }));
  }

  // The cursor position, in window units, over the scene's screen pixel `screenPoint`.
  glm::dvec2 WindowPoint(glm::vec2 screenPoint) const {
    glm::ivec2 size;
    glfwGetWindowSize(window->handle(), &size.x, &size.y);
    const glm::vec2 density = glm::vec2(window->framebufferSize()) / glm::vec2(size);
    return glm::dvec2(screenPoint / density);
  }

  glm::vec2 ScreenPointOf(const glm::vec3& world) const {
    return scene.mainCamera()->WorldToScreenPoint(world, scene.screenSize());
  }

  glm::vec2 CentreOf(const Object& control) const {
    const PixelRect area = control.Get<UiRect>()->ScreenRect(scene.screenSize());
    return {area.x + 0.5f * area.w, area.y + 0.5f * area.h};
  }

  // A click with the mouse over a screen pixel, held for two frames.
  void Click(glm::vec2 screenPoint) {
    window->OnCursorPos(WindowPoint(screenPoint));
    window->OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, WindowPoint(screenPoint));
    ASSERT_TRUE(window->Step());
    ASSERT_TRUE(window->Step());
    window->OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, WindowPoint(screenPoint));
    ASSERT_TRUE(window->Step());
  }

  // Presses the mouse over `island`, drags it over `target` in small steps and lets go there.
  void Drag(const Island& island, const glm::vec3& target) {
    const glm::vec3 start = island.object().WorldPosition();
    window->OnCursorPos(WindowPoint(ScreenPointOf(start)));
    window->OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, WindowPoint(ScreenPointOf(start)));
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
      ASSERT_TRUE(window->Step());
      const float t = static_cast<float>(i) / kSteps;
      window->OnCursorPos(WindowPoint(glm::mix(ScreenPointOf(start), ScreenPointOf(target), t)));
    }
    ASSERT_TRUE(window->Step());
    window->OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, WindowPoint(ScreenPointOf(target)));
    ASSERT_TRUE(window->Step());
  }

  // Makes `text` (one move in the `play --moves` form) with the mouse, as a player drags it.
  void DragMove(const std::string& text) {
    PlayScreen screen(scene);
    const rules::Move move = ParseMoves(text).front();
    std::string why;
    const Island* island = FindMoveIsland(screen, move, why);
    ASSERT_NE(island, nullptr) << why;
    const std::optional<glm::vec3> target = DropPoint(screen, *island, move, why);
    ASSERT_TRUE(target) << why;
    ASSERT_NO_FATAL_FAILURE(Drag(*island, *target));
    // The next press aims at islands where they stand, so the drop settles on its cell first
    // (on a loaded machine the dropped island can still be gliding over a neighbour).
    ASSERT_TRUE(StepUntil([&] { return IslandsOnTheirCells(); }));
  }

  // True when every island on a board cell stands on it: no drop is still gliding into place.
  bool IslandsOnTheirCells() const {
    const HexGrid* grid = scene.FindSingle<HexGrid>();
    if (!grid) return true;
    for (const Ref<Island>& island : grid->islands) {
      if (!island || !island->hexTile || island->isDragging) continue;
      const HexTile* tile = island->hexTile.get();
      const bool onBoard =
          std::any_of(grid->hexTiles.begin(), grid->hexTiles.end(),
                      [&](const Ref<HexTile>& cell) { return cell.get() == tile; });
      if (onBoard &&
          glm::distance(island->object().WorldPosition(), tile->object().WorldPosition()) > 1e-3f)
        return false;
    }
    return true;
  }

  MainActivity* Level() const { return scene.FindSingle<MainActivity>(); }

  std::filesystem::path folder;
  Scene scene;
  std::unique_ptr<GameWindow> window;
};

}  // namespace tl
