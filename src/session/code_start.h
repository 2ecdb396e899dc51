#pragma once

#include <string>
#include <string_view>

#include "rules/level.h"
#include "rules/level_code.h"

namespace tl {

class Preferences;
class Scene;

// A typed or pasted text as a code: a link's `code=` part is taken, up to its next `&` or `#`.
std::string CodeIn(std::string text);

// The sentence the game shows for a code that cannot be played: in English the reader's own
// reason, in another language the translated sentence for the kind of problem.
std::string CodeProblemSentence(const rules::LevelCodeReading& reading);
// The sentence in English, as warnings on the command line give it.
std::string EnglishCodeProblem(const rules::LevelCodeReading& reading);

// The level to play in place of the stored levels when `level` is asked for at the start: the
// saved level in progress when it is the same board (so a reloaded link resumes it as it was
// left), else `level` from its start, which is saved as the level in progress.
rules::Level ChooseOtherLevel(Preferences& preferences, rules::Level level);

// Opens the code entry over the game with `code` in its field and `sentence` under it.
void ShowCodeProblem(Scene& scene, std::string_view code, const std::string& sentence);

}  // namespace tl
