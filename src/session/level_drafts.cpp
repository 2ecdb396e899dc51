#include "session/level_drafts.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

#include "session/calendar_day.h"

namespace tl {
namespace {

// The keys of the drafts file: "draft." and the draft's id.
constexpr std::string_view kDraftKeyPrefix = "draft.";
// What a deletion keeps in place of a code; no code reads like it.
constexpr std::string_view kDeletedMark = "deleted";
constexpr std::string_view kIdDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int64_t kMillisecondsPerDay = 24 * 60 * 60 * 1000;

std::string KeyOf(std::string_view id) {
  return std::string(kDraftKeyPrefix) + std::string(id);
}

// The draft's saved text: "EDITED CODE VERDICT", or "EDITED deleted".
std::string ValueOf(const LevelDraft& draft) {
  std::string value = std::to_string(draft.edited) + " ";
  if (draft.deleted) return value + std::string(kDeletedMark);
  return value + draft.code + " " + draft.verdict;
}

// The draft a saved key and text hold; nothing for any other form.
std::optional<LevelDraft> DraftOf(std::string_view key, std::string_view value) {
  if (!key.starts_with(kDraftKeyPrefix) || key.size() == kDraftKeyPrefix.size()) return {};
  LevelDraft draft;
  draft.id = std::string(key.substr(kDraftKeyPrefix.size()));
  const size_t space = value.find(' ');
  if (space == std::string_view::npos) return {};
  const std::string_view edited = value.substr(0, space);
  const auto [end, error] =
      std::from_chars(edited.data(), edited.data() + edited.size(), draft.edited);
  if (error != std::errc() || end != edited.data() + edited.size() || draft.edited < 0) return {};
  const std::string_view rest = value.substr(space + 1);
  if (rest == kDeletedMark) {
    draft.deleted = true;
    return draft;
  }
  const size_t codeEnd = rest.find(' ');
  if (codeEnd == std::string_view::npos || codeEnd == 0) return {};
  draft.code = std::string(rest.substr(0, codeEnd));
  draft.verdict = std::string(rest.substr(codeEnd + 1));
  return draft;
}

// True when `a` is the later change of a draft: the later time, the id breaking a tie so that
// every game orders two drafts alike.
bool Later(const LevelDraft& a, const LevelDraft& b) {
  if (a.edited != b.edited) return a.edited > b.edited;
  if (a.deleted != b.deleted) return a.deleted;
  return a.id > b.id;
}

void Put(Preferences& store, const LevelDraft& draft) {
  store.SetString(KeyOf(draft.id), ValueOf(draft));
}

}  // namespace

std::string NewDraftId(int64_t now, uint32_t salt) {
  std::string time;
  for (uint64_t left = static_cast<uint64_t>(std::max<int64_t>(now, 0)); time.empty() || left;
       left /= kIdDigits.size())
    time.insert(time.begin(), kIdDigits[left % kIdDigits.size()]);
  std::string tail;
  for (int i = 0; i < 4; ++i, salt /= kIdDigits.size()) tail += kIdDigits[salt % kIdDigits.size()];
  return time + "-" + tail;
}

std::string DraftDate(int64_t edited) {
  return DateText(CalendarDay{static_cast<int32_t>(edited / kMillisecondsPerDay)});
}

std::vector<LevelDraft> ReadDrafts(const Preferences& store) {
  std::vector<LevelDraft> drafts;
  for (const std::string& key : store.Keys()) {
    const std::optional<std::string> value = store.GetString(key);
    if (!value) continue;
    if (std::optional<LevelDraft> draft = DraftOf(key, *value)) drafts.push_back(std::move(*draft));
  }
  return drafts;
}

size_t MergeDrafts(const Preferences& saved, Preferences& saving) {
  std::map<std::string, LevelDraft, std::less<>> latest;
  for (const Preferences* store : {static_cast<const Preferences*>(&saving), &saved})
    for (LevelDraft& draft : ReadDrafts(*store)) {
      const auto found = latest.find(draft.id);
      if (found == latest.end() || Later(draft, found->second)) latest[draft.id] = std::move(draft);
    }
  std::vector<LevelDraft> kept;
  std::vector<LevelDraft> deleted;
  for (auto& [id, draft] : latest) (draft.deleted ? deleted : kept).push_back(std::move(draft));
  std::sort(kept.begin(), kept.end(), Later);
  size_t dropped = 0;
  // A draft dropped past the limit is kept as a deletion of its own time, so a game that still
  // holds it does not bring it back, and a newer edit of it elsewhere still wins.
  while (kept.size() > kMaxDrafts) {
    LevelDraft oldest = std::move(kept.back());
    kept.pop_back();
    oldest.deleted = true;
    oldest.code.clear();
    oldest.verdict.clear();
    deleted.push_back(std::move(oldest));
    ++dropped;
  }
  std::sort(deleted.begin(), deleted.end(), Later);
  if (deleted.size() > kMaxDeletedDrafts) deleted.resize(kMaxDeletedDrafts);
  for (const std::string& key : saving.Keys())
    if (key.starts_with(kDraftKeyPrefix)) saving.Remove(key);
  for (const std::vector<LevelDraft>* group : {&kept, &deleted})
    for (const LevelDraft& draft : *group) Put(saving, draft);
  return dropped;
}

LevelDrafts::LevelDrafts() : store_(std::make_unique<Preferences>()) {}

LevelDrafts::LevelDrafts(const std::filesystem::path& folder, WarningCallback warn) {
  if (folder.empty()) {
    store_ = std::make_unique<Preferences>();
    return;
  }
  store_ = std::make_unique<Preferences>(folder / kDraftsFileName, std::move(warn));
  store_->MergeOnSave([dropped = droppedInMerge_](const Preferences& saved, Preferences& saving) {
    *dropped += MergeDrafts(saved, saving);
  });
}

std::vector<LevelDraft> LevelDrafts::List() const {
  std::vector<LevelDraft> drafts = ReadDrafts(*store_);
  std::erase_if(drafts, [](const LevelDraft& draft) { return draft.deleted; });
  std::sort(drafts.begin(), drafts.end(), Later);
  return drafts;
}

std::optional<LevelDraft> LevelDrafts::Find(std::string_view id) const {
  const std::optional<std::string> value = store_->GetString(KeyOf(id));
  if (!value) return std::nullopt;
  std::optional<LevelDraft> draft = DraftOf(KeyOf(id), *value);
  if (draft && draft->deleted) return std::nullopt;
  return draft;
}

bool LevelDrafts::Keep(const LevelDraft& draft) {
  if (draft.id.empty() || !Preferences::IsValidKey(KeyOf(draft.id))) return false;
  LevelDraft kept = draft;
  kept.deleted = false;
  Put(*store_, kept);
  return Save();
}

bool LevelDrafts::Delete(std::string_view id, int64_t now) {
  std::optional<LevelDraft> draft = Find(id);
  if (!draft) return false;
  draft->deleted = true;
  draft->edited = std::max(now, draft->edited + 1);
  Put(*store_, *draft);
  return Save();
}

bool LevelDrafts::Save() {
  *droppedInMerge_ = MergeDrafts(Preferences(), *store_);
  const bool saved = store_->Save();
  if (*droppedInMerge_ > 0)
    store_->WarnOnce("drafts-dropped", "Drawn levels: only the " + std::to_string(kMaxDrafts) +
                                           " edited last are kept, so the oldest was dropped");
  return saved;
}

}  // namespace tl
