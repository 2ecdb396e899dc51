/*
 * Sends two requests through a default Sharing, reading the copied text back with Paste and the
 * result from outcome, which stays set until cleared.
 */
#include "engine/sharing.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

TEST(Sharing, WithoutASheetCopiesTheLinkWhenThereIsOneElseTheCode) {
  Sharing sharing;
  EXPECT_EQ(sharing.outcome(), ShareOutcome::None);
  EXPECT_EQ(sharing.Paste(), std::nullopt);
  EXPECT_EQ(sharing.LinkTo("AB12"), "") << "a platform without addresses";

  ShareRequest request{"Tidelands", "Play this level", "AB12", "https://example/?code=AB12"};
  sharing.Share(request);
  EXPECT_EQ(sharing.outcome(), ShareOutcome::Copied);
  EXPECT_EQ(sharing.Paste(), "https://example/?code=AB12");
  sharing.ClearOutcome();
  EXPECT_EQ(sharing.outcome(), ShareOutcome::None);

  // The request is otherwise unchanged, so its code must replace the link copied before.
  request.link.clear();
  sharing.Share(request);
  EXPECT_EQ(sharing.Paste(), "AB12");
  EXPECT_EQ(sharing.outcome(), ShareOutcome::Copied);
}

}  // namespace
}  // namespace tl
