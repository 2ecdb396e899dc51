#include "session/code_start.h"

#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/text_field.h"
#include "session/game_menus.h"
#include "session/other_level.h"

namespace tl {

std::string CodeIn(std::string text) {
  const size_t at = text.find("code=");
  if (at != std::string::npos) {
    text = text.substr(at + 5);
    const size_t end = text.find_first_of("&#");
    if (end != std::string::npos) text.resize(end);
  }
  return text;
}

std::string CodeProblemSentence(std::string_view reason) {
  return "That level code does not work: " + std::string(reason) + ".";
}

rules::Level ChooseOtherLevel(Preferences& preferences, rules::Level level) {
  if (std::optional<OtherLevel> saved = ReadOtherLevel(preferences);
      saved && saved->level.SameBoard(level))
    return std::move(saved->level);
  WriteOtherLevel(preferences, {level, "", false});
  preferences.Save();
  return level;
}

void ShowCodeProblem(Scene& scene, std::string_view code, const std::string& sentence) {
  GameMenus* menus = scene.FindSingle<GameMenus>();
  if (!menus) return;
  menus->OpenEnterCode();
  if (UiTextField* field = menus->kinds.codeField.get()) field->SetText(code);
  if (UiText* problem = menus->kinds.codeProblem.get()) problem->text = sentence;
}

}  // namespace tl
