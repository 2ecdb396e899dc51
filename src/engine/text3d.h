#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/component.h"

namespace tl {

// How lines of text sit against their anchor point or box.
enum class TextAlign { Left, Centre, Right };

// Text standing in the world at its object's transform: counters and popups over the board.
class Text3D : public ComponentOf<Text3D> {
 public:
  std::string text;
  // Letter height in world units.
  float size = 1.0f;
  glm::vec4 colour{1.0f};
  TextAlign alignment = TextAlign::Centre;
  // Set in the bold face; counters and popups read best bold over the busy board.
  bool bold = true;
  // When not transparent, a rounded backing of this colour is drawn behind the text, so it reads
  // over the moving sea; it stays while the letters alone are faded out.
  glm::vec4 backing{0.0f};
};

}  // namespace tl
