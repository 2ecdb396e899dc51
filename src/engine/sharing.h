#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tl {

// Where a share or copy stands: asked for and not answered yet, done one way or the other, or
// failed (the player then still has the text on screen).
enum class ShareOutcome { None, Pending, SheetShown, Copied, Failed };

// What to hand to other apps: the thing itself (a level's code), a title and a sentence for a
// share sheet, and, where the platform has addresses, a link that opens it in the game.
struct ShareRequest {
  std::string title;
  std::string text;
  std::string code;
  std::string link;
  // A copy takes the text with the link on a line after it, not the link or code alone (a
  // result, which says more than where to play).
  bool wholeText = false;
};

// The platform's ways of handing text to other apps: the system share sheet where there is one,
// and the clipboard. This one keeps its clipboard in memory (the headless game and tests).
class Sharing {
 public:
  virtual ~Sharing() = default;

  // True when `Share` opens the system's share sheet rather than copying.
  virtual bool HasShareSheet() const { return false; }
  // The address that opens the game on `code`, or "" where the platform has no addresses.
  virtual std::string LinkTo(std::string_view code) const {
    (void)code;
    return "";
  }
  // Offers `request` through the share sheet; without one copies its link, or its code when it
  // has no link. The outcome may come later (a browser answers after the player chose).
  virtual void Share(const ShareRequest& request);
  // Puts `text` on the clipboard.
  virtual void Copy(std::string_view text);
  // The clipboard's text, if it holds one.
  virtual std::optional<std::string> Paste() const;

  // How the latest share or copy went.
  ShareOutcome outcome() const { return outcome_; }
  // Forgets the outcome (a screen that shows it was closed).
  void ClearOutcome() { outcome_ = ShareOutcome::None; }
  // The platform's answer to a share or copy that was pending.
  void Finish(ShareOutcome outcome) { outcome_ = outcome; }

 private:
  std::optional<std::string> clipboard_;
  ShareOutcome outcome_ = ShareOutcome::None;
};

// What a share without a sheet copies: the link when there is one, else the code; or the text
// followed by the link for a request of the whole text.
std::string SharedText(const ShareRequest& request);

}  // namespace tl
