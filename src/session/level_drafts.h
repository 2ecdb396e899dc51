#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/preferences.h"

namespace tl {

// Preferences key of the drawn levels: one text of every draft, kept with the saved progress so
// it is written, merged and (on the page) stored in the browser exactly as the progress is.
inline constexpr std::string_view kDraftsKey = "drafts";
// The most drawn levels kept; past it the one edited longest ago is dropped.
inline constexpr size_t kMaxDrafts = 50;
// The most deletions remembered, so that a game still holding a deleted draft does not bring it
// back at its next save.
inline constexpr size_t kMaxDeletedDrafts = 100;

// One level the player is drawing, as saved: its id, when it was last edited (milliseconds since
// 1970, UTC), its code and the badge of its last verdict ("" when none came yet). A deleted draft
// is kept as a deletion with the time it was deleted.
struct LevelDraft {
  std::string id;
  int64_t edited = 0;
  std::string code;
  std::string verdict;
  bool deleted = false;

  bool operator==(const LevelDraft&) const = default;
};

// A new draft id, unique between games: the time in base 36 and `salt` in four letters or digits.
std::string NewDraftId(int64_t now, uint32_t salt);

// The date of an edit time as the game shows it, "2026-12-25".
std::string DraftDate(int64_t edited);

// The drafts `store` holds, deletions among them, in no particular order; an entry that does not
// read as one is left out.
std::vector<LevelDraft> ReadDrafts(const Preferences& store);

// Stores `drafts` in memory: the kMaxDrafts edited last and the kMaxDeletedDrafts latest deletions
// (a draft dropped past the limit is kept as a deletion). Gives how many drafts it dropped, which
// is warned of once for the store. The caller saves.
size_t WriteDrafts(Preferences& store, std::vector<LevelDraft> drafts);

// Carries into `saving` every draft of `saved` that is newer there (or missing here): the union by
// id, the later edit or deletion winning; then writes them as `WriteDrafts` does.
void MergeDrafts(const Preferences& saved, Preferences& saving);

// The drawn levels kept with the saved progress in `store` (which outlives this), saved after
// every change.
class LevelDrafts {
 public:
  explicit LevelDrafts(Preferences& store) : store_(&store) {}

  // The drafts, the one edited last first.
  std::vector<LevelDraft> List() const;
  // The draft of `id`, if it is kept and not deleted.
  std::optional<LevelDraft> Find(std::string_view id) const;
  // Keeps `draft` (a new one or a newer edit of one) and saves; false when its id cannot be kept
  // or the save failed.
  bool Keep(const LevelDraft& draft);
  // Deletes the draft of `id` at time `now` and saves; false when it was not kept.
  bool Delete(std::string_view id, int64_t now);

 private:
  // Stores `drafts` and saves.
  bool Save(std::vector<LevelDraft> drafts);

  Preferences* store_;
};

}  // namespace tl
