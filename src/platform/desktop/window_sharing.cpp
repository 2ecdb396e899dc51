#include "platform/desktop/window_sharing.h"

#include <GLFW/glfw3.h>

namespace tl {

void WindowSharing::Copy(std::string_view text) {
  glfwGetError(nullptr);  // an older error is no news about this copy
  glfwSetClipboardString(window_, std::string(text).c_str());
  // The window library reports a clipboard it could not take as an error rather than a result.
  Finish(glfwGetError(nullptr) == GLFW_NO_ERROR ? ShareOutcome::Copied : ShareOutcome::Failed);
}

std::optional<std::string> WindowSharing::Paste() const {
  const char* text = glfwGetClipboardString(window_);
  if (!text) return std::nullopt;
  return std::string(text);
}

}  // namespace tl
