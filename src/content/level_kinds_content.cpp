#include <string>

#include "content/interface_layout.h"
#include "content/menu_parts.h"
#include "content/menu_screens.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text_field.h"
#include "engine/translation.h"
#include "session/game_menus.h"

namespace tl {
namespace {

constexpr glm::vec2 kCard{960.0f, 900.0f};
constexpr glm::vec2 kAnswerSize{430.0f, 150.0f};
constexpr glm::vec2 kAnswerGap{40.0f, 0.0f};
constexpr float kAnswersTop = 700.0f;
constexpr float kLineFont = 48.0f;
constexpr float kCodeFont = 52.0f;
// What the explaining line at a card's top grows by at the largest text size, moving what is
// below it down and the card's foot with it.
constexpr float kExplainRoom = 90.0f;
const glm::vec4 kFieldColour{0.02f, 0.07f, 0.12f, 1.0f};
const glm::vec4 kProblemColour{1.0f, 0.55f, 0.5f, 1.0f};
const glm::vec4 kQuietColour{0.8f, 0.88f, 0.93f, 1.0f};

// The characters a level code or a link to one is written with.
bool CodeCharacter(char32_t c) {
  // Works on whole code points: space (0x20), control characters, DEL (0x7F) and everything beyond
  // ASCII are refused, so 'é' (0xE9) fails while '-' and '/' pass.
  return c > 0x20 && c < 0x7F;
}

// A line of text across the card, `top` pixels down, `height` high, wrapped to its width.
UiText& AddLine(Scene& scene, Object& card, const char* name, float top, float height,
                float fontSize = kLineFont) {
  Object& line = scene.Create(name, &card);
  PlaceInCard(line,
              {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, top}, {kCard.x - 100.0f, height}, fontSize});
  // The text starts empty; callers either set it at once or keep the returned reference for later.
  // Bold is off here, and the share code and the date turn it back on.
  UiText& text = AddMenuText(line, "", fontSize);
  text.wrap = true;
  text.bold = false;
  return text;
}

// Makes room at the largest text size for the explaining line `explain` of `card`: it grows, and
// everything of the card below it moves down as the card grows.
void RoomForExplaining(Object& card, Object& explain) {
  MakeRoomInCard(card, 0.0f, kExplainRoom);
  const float top = explain.Get<ShapedRect>()->portrait.offset.y;
  for (const auto& child : card.children()) {
    const ShapedRect* shaped = child->Get<ShapedRect>();
    if (child.get() == &explain)
      MakeRoomInCard(*child, 0.0f, kExplainRoom);
    else if (shaped && shaped->portrait.anchor.y == 0.0f && shaped->portrait.offset.y > top)
      MakeRoomInCard(*child, kExplainRoom, 0.0f);
  }
}

// The two buttons at the foot of a card: the screen's main action on the left, Back on the right.
Object& AddAnswers(Scene& scene, Object& card, GameMenus& menus, const char* name,
                   const char* label, void (GameMenus::*action)()) {
  Object& button =
      AddMenuButton(scene, card, name, Tr(label),
                    GridCell(0, 2, kAnswerSize, kAnswerGap, kAnswersTop), MenuCall(menus, action));
  button.Get<UiButton>()->mainAction = true;
  AddMenuButton(scene, card, "Back", Tr("Back"),
                GridCell(1, 2, kAnswerSize, kAnswerGap, kAnswersTop),
                MenuCall(menus, &GameMenus::Back));
  return button;
}

void BuildShareScreen(Scene& scene, Object& canvas, GameMenus& menus) {
  const MenuCard share = BuildMenuCard(scene, canvas, "Share", Tr("Share this level"), kCard);
  AddLine(scene, share.card, "Explain", 160.0f, 90.0f).text =
      Tr("A friend who enters this code plays the same level:");
  UiText& code = AddLine(scene, share.card, "Code", 270.0f, 250.0f, kCodeFont);
  code.monospace = true;
  menus.kinds.shareCode = &code;
  UiText& status = AddLine(scene, share.card, "Status", 560.0f, 90.0f);
  status.colour = kQuietColour;
  menus.kinds.shareStatus = &status;
  Object& action =
      AddAnswers(scene, share.card, menus, "ShareAction", MarkTr("Share"), &GameMenus::ShareLevel);
  menus.kinds.shareAction = action.Child("Label")->Get<UiText>();
  RoomForExplaining(share.card, *share.card.Child("Explain"));
  menus.screens[static_cast<size_t>(MenuScreen::Share)] = &share.screen;
}

void BuildCodeEntry(Scene& scene, Object& canvas, GameMenus& menus) {
  const MenuCard entry = BuildMenuCard(scene, canvas, "EnterCode", Tr("Enter a level code"), kCard);
  AddLine(scene, entry.card, "Explain", 160.0f, 90.0f).text =
      Tr("Type or paste a code, or a link with one:");
  Object& box = scene.Create("CodeField", &entry.card);
  PlaceInCard(box, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 290.0f}, {kCard.x - 100.0f, 150.0f}});
  AddRoundedLook(box, kFieldColour, 30.0f);
  UiTextField& field = box.Add<UiTextField>();
  field.placeholder = Tr("Paste or type a code");
  field.maxLength = 400;
  field.accepts = CodeCharacter;
  Object& shown = scene.Create("Text", &box);
  PlaceShaped(shown, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kCard.x - 140.0f, 130.0f}, 44.0f},
              Scaled({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kCard.x - 140.0f, 130.0f}, 44.0f},
                     kLandscapeMenuScale));
  UiText& text = AddMenuText(shown, "", 44.0f);
  text.wrap = true;
  text.monospace = true;
  field.display = &text;
  field.placeholderColour = {1.0f, 1.0f, 1.0f, 0.62f};
  field.onSubmit = MenuCall(menus, &GameMenus::PlayEnteredCode);
  field.onChange = MenuCall(menus, &GameMenus::CodeEdited);
  menus.kinds.codeField = &field;
  UiText& problem = AddLine(scene, entry.card, "Problem", 470.0f, 200.0f);
  problem.colour = kProblemColour;
  menus.kinds.codeProblem = &problem;
  AddAnswers(scene, entry.card, menus, "Play", MarkTr("Play"), &GameMenus::PlayEnteredCode);
  RoomForExplaining(entry.card, *entry.card.Child("Explain"));
  menus.screens[static_cast<size_t>(MenuScreen::EnterCode)] = &entry.screen;
}

void BuildEndlessScreen(Scene& scene, Object& canvas, GameMenus& menus) {
  const MenuCard endless = BuildMenuCard(scene, canvas, "Endless", Tr("Endless"), kCard);
  UiText& info = AddLine(scene, endless.card, "Explain", 150.0f, 130.0f);
  menus.kinds.endlessInfo = &info;
  static constexpr const char* kDifficulties[] = {MarkTr("Easy"), MarkTr("Normal"), MarkTr("Hard"),
                                                  MarkTr("Expert")};
  for (int k = 0; k < 4; ++k) {
    Object& button = AddMenuButton(scene, endless.card, kDifficulties[k], Tr(kDifficulties[k]),
                                   GridCell(k, 2, kAnswerSize, {40.0f, 30.0f}, 300.0f),
                                   [target = Ref<GameMenus>(&menus), k] {
                                     if (GameMenus* live = target.get()) live->StartEndless(k);
                                   });
    menus.kinds.difficultyButtons[static_cast<size_t>(k)] = &button;
    // The chosen difficulty wears a tick, so it is told by a shape and not by colour alone.
    Object& tick = scene.Create("Chosen", &button);
    PlaceInCard(tick, {{1.0f, 0.0f}, {1.0f, 0.0f}, {-12.0f, 12.0f}, {56.0f, 56.0f}});
    tick.Add<UiImage>().sprite = Sprite{"icon_tick"};
    tick.Hide();
  }
  AddMenuButton(scene, endless.card, "Back", Tr("Back"),
                {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kAnswersTop}, kAnswerSize},
                MenuCall(menus, &GameMenus::Back));
  menus.screens[static_cast<size_t>(MenuScreen::Endless)] = &endless.screen;
}

// Shown while a new level is being made: the work is spread over frames, so the game goes on,
// and Back stops it.
void BuildMakingScreen(Scene& scene, Object& canvas, GameMenus& menus) {
  const MenuCard making =
      BuildMenuCard(scene, canvas, "Making", Tr("Making a new level…"), {kCard.x, 420.0f}, 220.0f);
  AddMenuButton(scene, making.card, "Back", Tr("Back"),
                {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 230.0f}, kAnswerSize},
                MenuCall(menus, &GameMenus::Back));
  menus.screens[static_cast<size_t>(MenuScreen::Making)] = &making.screen;
}

}  // namespace

void BuildLevelKinds(Scene& scene, Object& canvas, GameMenus& menus) {
  BuildShareScreen(scene, canvas, menus);
  BuildCodeEntry(scene, canvas, menus);
  BuildEndlessScreen(scene, canvas, menus);
  BuildMakingScreen(scene, canvas, menus);
}

}  // namespace tl
