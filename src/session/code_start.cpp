#include "session/code_start.h"

#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/text_field.h"
#include "engine/translation.h"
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

namespace {

// Each kind of problem's sentence, indexed by `LevelCodeProblem`; the reader's English reason
// may say more (a count, a place in the code), which these say in general.
constexpr const char* kProblemSentences[] = {
    "",
    MarkTr("That level code does not work: it is empty."),
    MarkTr("That level code does not work: it is longer than any level needs."),
    MarkTr("That level code does not work: it holds a character that is not one of A-Z, a-z, "
           "0-9, '-' and '_'."),
    MarkTr("That level code does not work: it starts with a version this game does not know."),
    MarkTr("That level code does not work: its check does not match, so a character is "
           "mistyped or missing."),
    MarkTr("That level code does not work: it is too short to hold a level."),
    MarkTr("That level code does not work: it goes on past the end of its level."),
    MarkTr("That level code does not work: its board does not have one city."),
    MarkTr("That level code does not work: it asks for more than the 999 a level may ask for."),
    MarkTr("That level code does not work: it asks for nothing, or for a total no island of it "
           "could give."),
};

}  // namespace

std::string CodeProblemSentence(const rules::LevelCodeReading& reading) {
  const auto index = static_cast<size_t>(reading.problem);
  if (ShownLanguage() == "en" || index == 0 || index >= std::size(kProblemSentences))
    return EnglishCodeProblem(reading);
  return Tr(kProblemSentences[index]);
}

std::string EnglishCodeProblem(const rules::LevelCodeReading& reading) {
  return "That level code does not work: " + reading.reason + ".";
}

rules::Level ChooseOtherLevel(Preferences& preferences, rules::Level level) {
  if (std::optional<OtherLevel> saved = ReadOtherLevel(preferences);
      saved && saved->level.SameBoard(level))
    return std::move(saved->level);
  WriteOtherLevel(preferences, {level, "", false});
  preferences.Save();
  return level;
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
