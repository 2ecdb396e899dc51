/*
 * Turns a level code into the saved level to play, or into a sentence that the code entry screen
 * can show with the code.
 */
#include "session/code_start.h"

#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/text_field.h"
#include "rules/level_code.h"
#include "session/game_menus.h"
#include "session/other_level.h"

namespace tl {

std::string CodeProblemSentence(std::string_view reason) {
  return "That level code does not work: " + std::string(reason) + ".";
}

std::optional<std::string> ChooseCodeLevel(Preferences& preferences, std::string_view code) {
  rules::LevelCodeReading reading = rules::ReadLevelCode(code);
  if (!reading.level) return CodeProblemSentence(reading.reason);
  // The same board already saved is left untouched, so the progress stored with it is not
  // overwritten by a fresh start.
  if (const std::optional<OtherLevel> saved = ReadOtherLevel(preferences);
      saved && saved->level.SameBoard(*reading.level))
    return std::nullopt;
  WriteOtherLevel(preferences, {std::move(*reading.level), "", false});
  preferences.Save();
  return std::nullopt;
}

// Does nothing in a scene without menus. The field and the problem line are filled after the
// screen is opened, so that opening it cannot wipe them.
void ShowCodeProblem(Scene& scene, std::string_view code, const std::string& sentence) {
  GameMenus* menus = scene.FindSingle<GameMenus>();
  if (!menus) return;
  menus->OpenEnterCode();
  if (UiTextField* field = menus->kinds.codeField.get()) field->SetText(code);
  if (UiText* problem = menus->kinds.codeProblem.get()) problem->text = sentence;
}

}  // namespace tl
