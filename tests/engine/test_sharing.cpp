#include "engine/sharing.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

// A platform with addresses but no share sheet, as a browser without one.
class LinkSharing : public Sharing {
 public:
  bool HasLinks() const override { return true; }
};

TEST(Sharing, WithoutASheetCopiesTheLinkWherePlatformsHaveLinksElseTheCode) {
  const ShareRequest request{"Tidelands", "Play this level", "AB12", "https://example/?code=AB12"};
  Sharing plain;
  EXPECT_EQ(plain.outcome(), ShareOutcome::None);
  EXPECT_EQ(plain.Paste(), std::nullopt);
  plain.Share(request);
  EXPECT_EQ(plain.outcome(), ShareOutcome::Copied);
  EXPECT_EQ(plain.Paste(), "AB12");

  LinkSharing browser;
  browser.Share(request);
  EXPECT_EQ(browser.Paste(), "https://example/?code=AB12");
  browser.ClearOutcome();
  EXPECT_EQ(browser.outcome(), ShareOutcome::None);

  ShareRequest noLink = request;
  noLink.link.clear();
  browser.Share(noLink);
  EXPECT_EQ(browser.Paste(), "AB12");
}

}  // namespace
}  // namespace tl
