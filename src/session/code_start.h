#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tl {

class Preferences;
class Scene;

// The sentence the game shows for a code that cannot be played, from the reader's reason.
std::string CodeProblemSentence(std::string_view reason);

// Makes the level `code` holds the one to play when the game screen is built: the saved level
// in progress when it is that level (so a reloaded link resumes it as it was left), else from its
// start. Nothing on success; otherwise the sentence that says what is wrong, with the saved data
// unchanged.
std::optional<std::string> ChooseCodeLevel(Preferences& preferences, std::string_view code);

// Opens the code entry over the game with `code` in its field and `sentence` under it.
void ShowCodeProblem(Scene& scene, std::string_view code, const std::string& sentence);

}  // namespace tl
