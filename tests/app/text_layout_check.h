#pragma once

#include <string>
#include <vector>

namespace tl {

class FontCache;
class Scene;

// The game's interface fonts, as the window and the screenshots load them.
FontCache& InterfaceFonts();

// What the layout check found on one screen.
struct TextLayoutReport {
  // What is wrong, one line each, naming the text and its boxes.
  std::vector<std::string> faults;
  // The texts set, and those of them set at the whole letter height the text size asks for.
  int texts = 0;
  int fullSize = 0;
};

// Sets every shown interface text of `scene` as the renderer does (its text size and fitting
// included) and says what is wrong: a text whose letters leave its own box, the button, card or
// panel it stands on, or the screen, and two texts of one layer whose letters overlap (a menu or
// card over the game covers what lies under it, so its texts are matched only with one another).
// `where` starts each line.
TextLayoutReport CheckTextLayout(const Scene& scene, const std::string& where);

}  // namespace tl
