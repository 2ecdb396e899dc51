#include "platform/web/web_sharing.h"

#include <emscripten.h>

#include <cstdlib>

namespace tl {
namespace {

Sharing*& PageSharing() {
  static Sharing* sharing = nullptr;
  return sharing;
}

// The outcome numbers the page's scripts answer with.
ShareOutcome OutcomeOf(int code) {
  switch (code) {
    case 1:
      return ShareOutcome::SheetShown;
    case 2:
      return ShareOutcome::Copied;
    case 3:
      return ShareOutcome::Failed;
    default:
      return ShareOutcome::None;
  }
}

// clang-format off
EM_JS(int, PageHasShareSheet, (), { return typeof navigator.share === "function" ? 1 : 0; });

EM_JS(char*, PageLinkTo, (const char* code), {
  const link = location.origin + location.pathname + "?code=" + encodeURIComponent(UTF8ToString(code));
  return allocateUTF8(link);
});

// Opens the share sheet; a player who closes it without choosing is no failure.
EM_JS(void, PageShare, (const char* title, const char* text, const char* url), {
  const answer = (code) => Module["_tidelands_share_finished"](code);
  navigator.share({ title: UTF8ToString(title), text: UTF8ToString(text), url: UTF8ToString(url) })
    .then(() => answer(1), (error) => answer(error && error.name === "AbortError" ? 0 : 3));
});

// Copies through the clipboard interface, or, where the page has none (an address that is not
// secure), through a passing text area and the copy command.
EM_JS(void, PageCopy, (const char* text), {
  const value = UTF8ToString(text);
  const answer = (code) => Module["_tidelands_share_finished"](code);
  const fallback = () => {
    const area = document.createElement("textarea");
    area.value = value;
    area.setAttribute("readonly", "");
    area.style.position = "fixed";
    area.style.opacity = "0";
    document.body.appendChild(area);
    area.select();
    let copied = false;
    try { copied = document.execCommand("copy"); } catch (error) { copied = false; }
    area.remove();
    answer(copied ? 2 : 3);
  };
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(value).then(() => answer(2), fallback);
  else
    fallback();
});
// clang-format on

}  // namespace

bool WebSharing::HasShareSheet() const {
  return PageHasShareSheet() != 0;
}

std::string WebSharing::LinkTo(std::string_view code) const {
  char* link = PageLinkTo(std::string(code).c_str());
  std::string text = link ? link : "";
  free(link);
  return text;
}

void WebSharing::Share(const ShareRequest& request) {
  if (!HasShareSheet()) {
    Copy(SharedText(request));
    return;
  }
  Finish(ShareOutcome::Pending);
  PageShare(request.title.c_str(), request.text.c_str(), request.link.c_str());
}

void WebSharing::Copy(std::string_view text) {
  Finish(ShareOutcome::Pending);
  PageCopy(std::string(text).c_str());
}

void SetPageSharing(Sharing* sharing) {
  PageSharing() = sharing;
}

}  // namespace tl

// The page's answer to a share or copy: 0 nothing to report, 1 shared, 2 copied, 3 failed.
extern "C" EMSCRIPTEN_KEEPALIVE void tidelands_share_finished(int code) {
  if (tl::Sharing* sharing = tl::PageSharing()) sharing->Finish(tl::OutcomeOf(code));
}
