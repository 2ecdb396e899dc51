#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tl {

// Shows texts in the language `code` from its compiled catalog `<folder>/<code>.mo` ("en" needs
// none). False with `why` set, and English shown, when the code names no language of the game or
// its catalog cannot be read.
bool ShowLanguageFrom(std::string_view code, const std::string& folder, std::string& why);

// Where `ShowChosenLanguage` reads catalogs from, and the system's language code (empty for
// none). An empty folder keeps every text English: the command line's game.
void SetLanguageSource(std::string folder, std::string systemCode);
// Shows the language `setting` names (a code, or empty for the system's; English without either).
// False with `why` set when it cannot be shown (English is, then).
bool ShowChosenLanguage(std::string_view setting, std::string& why);

// What the settings' choice of a language does once saved, when the platform has its own way (the
// page reloads to fetch that catalog); null where the game shows it at once.
void SetLanguageChoiceHandler(std::function<void(const std::string& setting)> handler);
const std::function<void(const std::string& setting)>& LanguageChoiceHandler();

}  // namespace tl
