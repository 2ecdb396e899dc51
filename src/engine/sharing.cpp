#include "engine/sharing.h"

namespace tl {

void Sharing::Share(const ShareRequest& request) {
  Copy(SharedText(request, HasLinks()));
}

void Sharing::Copy(std::string_view text) {
  clipboard_ = std::string(text);
  Finish(ShareOutcome::Copied);
}

std::optional<std::string> Sharing::Paste() const {
  return clipboard_;
}

std::string SharedText(const ShareRequest& request, bool withLink) {
  return withLink && !request.link.empty() ? request.link : request.code;
}

}  // namespace tl
