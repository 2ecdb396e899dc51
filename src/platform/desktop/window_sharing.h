#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/sharing.h"

struct GLFWwindow;

namespace tl {

// Sharing on the desktop: there is no share sheet, so a share copies the level's code to the
// system clipboard through the game window.
class WindowSharing : public Sharing {
 public:
  explicit WindowSharing(GLFWwindow* window) : window_(window) {}

  void Copy(std::string_view text) override;
  std::optional<std::string> Paste() const override;

 private:
  GLFWwindow* window_;
};

}  // namespace tl
