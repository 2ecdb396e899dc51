#include "session/screen_mirror.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/interface.h"
#include "engine/json.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "rules/board_words.h"
#include "rules/evaluate.h"
#include "session/board_cursor.h"
#include "session/hint_guide.h"
#include "session/main_activity.h"
#include "session/tutorial_manager.h"

namespace tl {
namespace {

// The longest the description goes without a full look, for changes no stamp follows (a
// tutorial card opening on its timer, a line under a menu).
constexpr double kLookEvery = 0.5;

// The screens' names in the description, by `MenuScreen`.
constexpr std::array<const char*, kMenuScreenCount> kScreenNames = {
    "play",  "pause", "restart", "levels", "settings", "finished",
    "share", "code",  "endless", "daily",  "making"};

bool HasLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isalpha(c) != 0; });
}

// A control's name: the label it shows when that has words, else the name of its object less
// a trailing "Button" ("Level 13" for a card showing "13", "Music Up" for "+", "Pause" for the
// round button with two bars).
std::string ControlName(const Object& control) {
  for (const UiText* text : control.GetInChildren<UiText>())
    if (HasLetter(text->text)) return text->text;
  constexpr std::string_view kSuffix = "Button";
  const std::string& name = control.name();
  if (name.size() > kSuffix.size() && name.ends_with(kSuffix))
    return name.substr(0, name.size() - kSuffix.size());
  return name;
}

// True when the game shows `control` faded: it would do nothing now.
bool Dimmed(const Object& control) {
  if (const UiButton* button = control.Get<UiButton>(); button && button->dimmed) return true;
  for (const UiText* text : control.GetInChildren<UiText>())
    if (text->colour.a < 1.0f) return true;
  for (const UiImage* image : control.GetInChildren<UiImage>())
    if (image->colour.a < 1.0f) return true;
  return false;
}

// The shown controls under `root`, in the order the game lays them out.
std::vector<Ref<Object>> ControlsUnder(const Object& root) {
  std::vector<Ref<Object>> controls;
  for (UiButton* button : root.GetInChildren<UiButton>()) controls.emplace_back(&button->object());
  return controls;
}

// The palette slot's shown name.
std::string PaletteName(size_t slot) {
  for (const rules::IslandTypeInfo& info : rules::kIslandTypes)
    if (info.palette && *info.palette == slot) return std::string(info.shownName);
  return "";
}

rules::IslandType PaletteType(size_t slot) {
  for (const rules::IslandTypeInfo& info : rules::kIslandTypes)
    if (info.palette && *info.palette == slot) return info.type;
  return rules::IslandType::None;
}

}  // namespace

const ScreenMirror::Parts& ScreenMirror::Find(Scene& scene) {
  if (parts_.level) return parts_;
  parts_.level = scene.FindSingle<MainActivity>();
  if (parts_.level) ++screens_;
  parts_.menus = scene.FindSingle<GameMenus>();
  parts_.hint = scene.FindSingle<HintGuide>();
  parts_.tutorial = scene.FindSingle<TutorialManager>();
  parts_.cursor = scene.FindSingle<BoardCursor>();
  const UiCanvas* canvas = scene.FindSingle<UiCanvas>();
  parts_.canvas = canvas ? &canvas->object() : nullptr;
  return parts_;
}

ScreenMirror::Stamp ScreenMirror::StampOf(Scene& scene) {
  const Parts& parts = Find(scene);
  Stamp stamp;
  stamp.screen = screens_;
  if (const MainActivity* level = parts.level.get()) {
    stamp.done = level->session().history().done().size();
    stamp.undone = level->session().history().undone().size();
    stamp.ending = level->LevelEnding();
    stamp.canClick = level->canClick;
  }
  if (parts.menus) stamp.menu = parts.menus->Open();
  if (parts.hint) stamp.hinted = parts.hint->ShownMove().has_value();
  if (parts.cursor && parts.cursor->InPlay()) stamp.cursor = parts.cursor->Cell();
  return stamp;
}

bool ScreenMirror::Follow(Scene& scene, double nowSeconds) {
  const Stamp now = StampOf(scene);
  const bool due = touched_ || !(now == last_) || nowSeconds - lastLook_ >= kLookEvery;
  if (!due) return false;
  touched_ = false;
  lastLook_ = nowSeconds;
  SayChanges(now);
  last_ = now;
  std::string shown = Describe(scene);
  if (shown == shown_ && said_.empty()) return false;
  shown_ = std::move(shown);
  description_ = shown_;
  if (!said_.empty()) {
    description_.pop_back();
    description_ += ",\"say\":" + JsonQuote(said_) + "}";
  }
  said_.clear();
  return true;
}

void ScreenMirror::Say(const std::string& sentence) {
  if (sentence.empty()) return;
  if (!said_.empty()) said_ += " ";
  said_ += sentence;
}

void ScreenMirror::SayChanges(const Stamp& now) {
  const MainActivity* level = parts_.level.get();
  if (!level) return;
  const rules::BoardState& state = level->session().State();
  if (now.screen != last_.screen) {
    held_.reset();
    started_ = false;
  }
  // A new screen is named once its level has started (its start handler lets the player in).
  if (!started_) {
    if (!level->canClick) return;
    started_ = true;
    if (level->levelText) Say(level->levelText->text + ".");
    lastState_ = state;
    lastRedo_.clear();
    return;
  }
  if (now.done != last_.done || now.undone != last_.undone) {
    held_.reset();
    const std::vector<rules::Move>& done = level->session().history().done();
    const std::optional<rules::Move> move = rules::MoveBetween(lastState_, state);
    const bool restarted = now.done == 0 && now.undone == 0;
    const bool redone =
        now.done == last_.done + 1 && !done.empty() && rules::MoveText(done.back()) == lastRedo_;
    const char* how = now.done < last_.done ? "Undone: " : redone ? "Made again: " : "Moved: ";
    if (restarted)
      Say("Level restarted.");
    else if (move)
      Say(how + rules::MoveWords(lastState_, *move) + ".");
    Say(rules::GoalChangeWords(rules::EvaluationOf(lastState_).totals,
                               rules::EvaluationOf(state).totals, state.requirements));
    lastState_ = state;
  }
  const std::vector<rules::Move>& undone = level->session().history().undone();
  lastRedo_ = undone.empty() ? "" : rules::MoveText(undone.back());
  if (now.ending && !last_.ending) Say("Level complete.");
  if (now.hinted && !last_.hinted) {
    const HintGuide* hint = parts_.hint.get();
    Say(rules::HintWords(state, *hint->ShownMove()) + " " + MovesToWinText(hint->MovesToWin()) +
        ".");
  }
}

std::string ScreenMirror::Describe(Scene& scene) {
  JsonWriter json;
  json.BeginObject();
  const Parts& parts = Find(scene);
  MainActivity* level = parts.level.get();
  const GameMenus* menus = parts.menus.get();
  const MenuScreen open = menus ? menus->Open() : MenuScreen::None;
  const Object* screen =
      menus && open != MenuScreen::None ? menus->screens[static_cast<size_t>(open)].get() : nullptr;
  const Object* complete = level && level->levelCompletePanel && level->levelCompletePanel->Shown()
                               ? level->levelCompletePanel.get()
                               : nullptr;
  if (!screen && complete) screen = complete;
  json.Key("screen").String(open != MenuScreen::None ? kScreenNames[static_cast<size_t>(open)]
                            : complete               ? "complete"
                                                     : "play");
  json.Key("title").String(level && level->levelText ? level->levelText->text : "");
  json.Key("holding").String(held_ ? rules::HoldingWords(held_->type, held_->from) : "");
  json.Key("cursor").Int(parts.cursor && parts.cursor->InPlay() ? parts.cursor->Cell() : -1);
  json.Key("cells").BeginArray();
  if (level)
    for (const std::string& name : rules::CellNames(level->session().State())) json.String(name);
  json.EndArray();
  json.Key("rows").BeginArray();
  if (level)
    for (size_t cell = 0; cell < level->session().State().cells.size(); ++cell)
      json.Int(rules::BoardRow(static_cast<int32_t>(cell)));
  json.EndArray();
  json.Key("palettes").BeginArray();
  if (level) {
    const rules::BoardState& state = level->session().State();
    for (size_t slot = 0; slot < rules::kPaletteCount; ++slot) {
      if (!state.hasPalette[slot]) continue;
      json.BeginArray()
          .Int(static_cast<int64_t>(slot))
          .String(PaletteName(slot) + ", " + std::to_string(state.stock[slot]) + " left")
          .Bool(state.stock[slot] == 0)
          .EndArray();
    }
  }
  json.EndArray();
  const Object* controlsRoot = screen ? screen : parts.canvas.get();
  controls_ = controlsRoot ? ControlsUnder(*controlsRoot) : std::vector<Ref<Object>>{};
  json.Key("controls").BeginArray();
  for (const Ref<Object>& control : controls_)
    json.BeginArray().String(ControlName(*control)).Bool(Dimmed(*control)).EndArray();
  json.EndArray();
  // The lines a screen shows beside its controls: a menu's title and values, a tutorial's text.
  json.Key("texts").BeginArray();
  const TutorialManager* tutorial = parts.tutorial.get();
  const Object* card =
      tutorial && tutorial->panel && tutorial->panel->Shown() ? tutorial->panel.get() : nullptr;
  for (const Object* root : {screen, card}) {
    if (!root) continue;
    for (const UiText* text : root->GetInChildren<UiText>())
      if (!text->object().GetInParent<UiButton>() && !text->text.empty()) json.String(text->text);
  }
  json.EndArray();
  json.EndObject();
  return json.str();
}

void ScreenMirror::PressControl(size_t index) {
  touched_ = true;
  if (index >= controls_.size() || !controls_[index]) return;
  Object& control = *controls_[index];
  UiButton* button = control.Get<UiButton>();
  if (!button || !control.Shown() || !button->onClick) return;
  button->onClick();
}

void ScreenMirror::Play(Scene& scene, rules::Move move) {
  MainActivity* level = Find(scene).level.get();
  held_.reset();
  if (!level) return;
  if (const std::string refused = level->PlayMove(move); !refused.empty())
    Say("Move refused: " + refused + ".");
}

void ScreenMirror::ChooseCell(Scene& scene, int32_t position) {
  touched_ = true;
  MainActivity* level = Find(scene).level.get();
  if (!level) return;
  const rules::BoardState& state = level->session().State();
  if (position < 0 || static_cast<size_t>(position) >= state.cells.size()) return;
  const rules::SolverCell& cell = state.cells[static_cast<size_t>(position)];
  if (held_) {
    if (held_->from == position) {
      held_.reset();
      Say("Left on cell " + std::to_string(position) + ".");
      return;
    }
    Play(scene, {.from = held_->from, .palette = held_->palette, .to = position});
    return;
  }
  if (cell.type == rules::IslandType::None) {
    Say("Cell " + std::to_string(position) + " is free. Choose a palette to pick up an island.");
  } else if (cell.locked) {
    Say("The " + std::string(rules::IslandTypeName(cell.type)) + " on cell " +
        std::to_string(position) + " is locked.");
  } else {
    held_ = Held{.from = position, .palette = std::nullopt, .type = cell.type};
    Say(rules::HoldingWords(cell.type, position));
  }
}

void ScreenMirror::ChoosePalette(Scene& scene, size_t slot) {
  touched_ = true;
  MainActivity* level = Find(scene).level.get();
  if (!level || slot >= rules::kPaletteCount) return;
  const rules::BoardState& state = level->session().State();
  if (held_ && held_->from) {
    Play(scene, {.from = held_->from, .palette = slot, .to = std::nullopt});
    return;
  }
  if (held_ && held_->palette == slot) {
    held_.reset();
    Say("Put back on its palette.");
    return;
  }
  if (state.stock[slot] <= 0) {
    Say("The " + std::string(rules::IslandTypeName(PaletteType(slot))) + " palette is empty.");
    return;
  }
  held_ = Held{.from = std::nullopt, .palette = slot, .type = PaletteType(slot)};
  Say(rules::HoldingWords(held_->type, std::nullopt));
}

void ScreenMirror::LookAt(Scene& scene, int32_t position) {
  const MainActivity* level = Find(scene).level.get();
  if (!held_ || !level || held_->from == position) return;
  touched_ = true;
  Say(rules::LandingWords(level->session().State(),
                          {.from = held_->from, .palette = held_->palette, .to = position}));
}

void ScreenMirror::SayTotals(Scene& scene) {
  const MainActivity* level = Find(scene).level.get();
  if (!level) return;
  touched_ = true;
  const rules::BoardState& state = level->session().State();
  Say(rules::TotalsWords(rules::EvaluationOf(state).totals, state.requirements));
}

}  // namespace tl
