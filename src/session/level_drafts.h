#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/preferences.h"

namespace tl {

// Name of the file of drawn levels inside the data folder.
inline constexpr std::string_view kDraftsFileName = "drafts.txt";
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

// The drafts `store` holds, deletions among them, in no particular order.
std::vector<LevelDraft> ReadDrafts(const Preferences& store);

// Carries into `saving` every draft of `saved` that is newer there (or missing here): the union by
// id, the later edit or deletion winning. Then keeps the kMaxDrafts drafts edited last and the
// kMaxDeletedDrafts latest deletions; gives how many drafts it dropped.
size_t MergeDrafts(const Preferences& saved, Preferences& saving);

// The drawn levels of a data folder (or of memory only), saved after every change the way the
// progress is: atomically, merged with what another game saved meanwhile.
class LevelDrafts {
 public:
  // Drafts in memory only.
  LevelDrafts();
  // The drafts of `folder`'s drafts file; `warn` hears of a bad file and of drafts dropped past
  // kMaxDrafts (once). An empty folder keeps them in memory.
  LevelDrafts(const std::filesystem::path& folder, WarningCallback warn);

  // The drafts, the one edited last first.
  std::vector<LevelDraft> List() const;
  // The draft of `id`, if it is kept and not deleted.
  std::optional<LevelDraft> Find(std::string_view id) const;
  // Keeps `draft` (a new one or a newer edit of one) and saves; false when the save failed.
  bool Keep(const LevelDraft& draft);
  // Deletes the draft of `id` at time `now` and saves; false when it was not kept.
  bool Delete(std::string_view id, int64_t now);
  // Called after every save that reached the file (a browser then copies the folder to lasting
  // storage).
  void OnSaved(std::function<void()> saved) { store_->OnSaved(std::move(saved)); }

 private:
  // Drops drafts past the limit, warns of it once, and saves.
  bool Save();

  std::unique_ptr<Preferences> store_;
  // Drafts dropped by a merge during a save, warned of after it.
  std::shared_ptr<size_t> droppedInMerge_ = std::make_shared<size_t>(0);
};

}  // namespace tl
