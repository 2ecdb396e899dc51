#pragma once

#include <string>
#include <string_view>

#include "engine/sharing.h"

namespace tl {

// Sharing in a browser: the system share sheet where the browser has one, otherwise the link
// copied to the clipboard. The browser answers later; its answer becomes the outcome.
class WebSharing : public Sharing {
 public:
  bool HasShareSheet() const override;
  // This page's own address with `?code=` and the code.
  std::string LinkTo(std::string_view code) const override;
  void Share(const ShareRequest& request) override;
  void Copy(std::string_view text) override;
};

// The sharing the page's answers go to; null while no game runs.
void SetPageSharing(Sharing* sharing);

}  // namespace tl
