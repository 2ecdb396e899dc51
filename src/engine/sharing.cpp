#include "engine/sharing.h"

namespace tl {

void Sharing::Share(const ShareRequest& request) {
  Copy(SharedText(request));
}

void Sharing::Copy(std::string_view text) {
  clipboard_ = std::string(text);
  Finish(ShareOutcome::Copied);
}

std::optional<std::string> Sharing::Paste() const {
  return clipboard_;
}

std::string SharedText(const ShareRequest& request) {
  if (request.wholeText) return request.text + (request.link.empty() ? "" : request.link + "\n");
  return request.link.empty() ? request.code : request.link;
}

}  // namespace tl
