#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "rules/board_state.h"
#include "rules/island_types.h"
#include "session/game_menus.h"

namespace tl {

class BoardCursor;
class HintGuide;
class MainActivity;
class Object;
class Scene;
class TutorialManager;

// What the screen shows, in words and controls, for a page that keeps a copy of it a screen
// reader can read: the board's cells by name, the palettes and the current screen's buttons,
// and sentences saying what changed. It lives as long as the page, across screen reloads, and
// plays its own moves through the level controller (pick an island, then a cell).
class ScreenMirror {
 public:
  // Looks at the game on `scene` at `nowSeconds` (any steady clock): true when the description
  // or what there is to say changed since the last call. Cheap when nothing did.
  bool Follow(Scene& scene, double nowSeconds);
  // The screen as JSON: {"screen","title","holding","cursor":cell of the keys' cursor or -1,
  // "cells":[names],"rows":[row of each cell],
  // "palettes":[[slot,name,dimmed]],"controls":[[name,dimmed]],"texts":[lines],"say":sentence}
  // ("say" only when there is something to say).
  const std::string& Description() const { return description_; }
  // The next `Follow` looks again in full (after input the frame cannot see).
  void Touched() { touched_ = true; }

  // Presses control `index` of the last description, as a press on it would.
  void PressControl(size_t index);
  // A cell chosen: picks its island up, or puts the island held there.
  void ChooseCell(Scene& scene, int32_t position);
  // A palette chosen: picks its island up, or sends the board island held back to it.
  void ChoosePalette(Scene& scene, size_t slot);
  // A cell looked at (focused): while an island is held, says where it would land there.
  void LookAt(Scene& scene, int32_t position);
  // Says the totals against the level's requirements.
  void SayTotals(Scene& scene);

 private:
  // What the mirror has seen of the game, compared frame by frame.
  struct Stamp {
    // Which game screen: counted up each time a reload built a new one.
    size_t screen = 0;
    size_t done = 0;
    size_t undone = 0;
    bool ending = false;
    bool canClick = false;
    MenuScreen menu = MenuScreen::None;
    bool hinted = false;
    // The keys' cursor's cell while the board takes the keys, else -1.
    int cursor = -1;
    bool operator==(const Stamp&) const = default;
  };
  // An island picked up through the mirror: from a cell, or a palette's.
  struct Held {
    std::optional<int32_t> from;
    std::optional<size_t> palette;
    rules::IslandType type = rules::IslandType::None;
  };

  // The game screen's parts the mirror reads, found again once a reload has removed them.
  struct Parts {
    Ref<MainActivity> level;
    Ref<GameMenus> menus;
    Ref<HintGuide> hint;
    Ref<TutorialManager> tutorial;
    Ref<BoardCursor> cursor;
    // The interface's root, under which every control stands.
    Ref<Object> canvas;
  };

  // The parts of the screen on `scene`, looked up only when the screen is new.
  const Parts& Find(Scene& scene);
  Stamp StampOf(Scene& scene);
  // Says what changed between the last stamp and `now`.
  void SayChanges(const Stamp& now);
  void Say(const std::string& sentence);
  // Writes the description of the screen; keeps the controls it names.
  std::string Describe(Scene& scene);
  // Plays `move` through the level controller and says why it was refused.
  void Play(Scene& scene, rules::Move move);

  Parts parts_;
  size_t screens_ = 0;
  // The level of the screen has started, its first state seen.
  bool started_ = false;
  Stamp last_;
  rules::BoardState lastState_;
  std::optional<Held> held_;
  std::vector<Ref<Object>> controls_;
  std::string description_;
  std::string shown_;
  std::string said_;
  // The move a redo would make again, in its text form, as last seen.
  std::string lastRedo_;
  double lastLook_ = -1.0;
  bool touched_ = true;
};

}  // namespace tl
