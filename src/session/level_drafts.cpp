#include "session/level_drafts.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

#include "session/calendar_day.h"

namespace tl {
namespace {

// Between two drafts of the saved text; no code or id holds it, and a verdict's is replaced.
constexpr char kDraftSeparator = '|';
// What a deletion keeps in place of a code; no code reads like it.
constexpr std::string_view kDeletedMark = "deleted";
constexpr std::string_view kIdDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int64_t kMillisecondsPerDay = 24 * 60 * 60 * 1000;

bool IsIdCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

bool IsDraftId(std::string_view id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), IsIdCharacter);
}

// The draft's saved entry: "ID EDITED CODE VERDICT", or "ID EDITED deleted".
std::string EntryOf(const LevelDraft& draft) {
  std::string entry = draft.id + " " + std::to_string(draft.edited) + " ";
  if (draft.deleted) return entry + std::string(kDeletedMark);
  std::string verdict = draft.verdict;
  std::replace(verdict.begin(), verdict.end(), kDraftSeparator, '/');
  return entry + draft.code + " " + verdict;
}

// The next field of `rest` up to a space, taken off its front; nothing when no space follows it.
std::optional<std::string_view> TakeField(std::string_view& rest) {
  const size_t space = rest.find(' ');
  if (space == std::string_view::npos || space == 0) return std::nullopt;
  const std::string_view field = rest.substr(0, space);
  rest.remove_prefix(space + 1);
  return field;
}

// The draft a saved entry holds; nothing for any other form.
std::optional<LevelDraft> DraftOf(std::string_view entry) {
  LevelDraft draft;
  const std::optional<std::string_view> id = TakeField(entry);
  const std::optional<std::string_view> edited = TakeField(entry);
  if (!id || !edited || !IsDraftId(*id)) return std::nullopt;
  draft.id = std::string(*id);
  const char* end = edited->data() + edited->size();
  const auto [stop, error] = std::from_chars(edited->data(), end, draft.edited);
  if (error != std::errc() || stop != end || draft.edited < 0) return std::nullopt;
  if (entry == kDeletedMark) {
    draft.deleted = true;
    return draft;
  }
  const std::optional<std::string_view> code = TakeField(entry);
  if (!code) return std::nullopt;
  draft.code = std::string(*code);
  draft.verdict = std::string(entry);
  return draft;
}

// True when `a` is the later change of a draft: the later time, the id breaking a tie so that
// every game orders two drafts alike.
bool Later(const LevelDraft& a, const LevelDraft& b) {
  if (a.edited != b.edited) return a.edited > b.edited;
  if (a.deleted != b.deleted) return a.deleted;
  return a.id > b.id;
}

// `drafts` with `draft` in place of the kept change of its id, when it is later.
void KeepLater(std::map<std::string, LevelDraft, std::less<>>& drafts, LevelDraft draft) {
  const auto found = drafts.find(draft.id);
  if (found == drafts.end() || Later(draft, found->second)) {
    std::string id = draft.id;
    drafts[id] = std::move(draft);
  }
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
  const std::optional<std::string> text = store.GetString(kDraftsKey);
  if (!text) return drafts;
  std::string_view rest = *text;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find(kDraftSeparator), rest.size());
    if (std::optional<LevelDraft> draft = DraftOf(rest.substr(0, end)))
      drafts.push_back(std::move(*draft));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return drafts;
}

size_t WriteDrafts(Preferences& store, std::vector<LevelDraft> drafts) {
  std::map<std::string, LevelDraft, std::less<>> latest;
  for (LevelDraft& draft : drafts) KeepLater(latest, std::move(draft));
  std::vector<LevelDraft> kept;
  std::vector<LevelDraft> deleted;
  for (auto& [id, draft] : latest) (draft.deleted ? deleted : kept).push_back(std::move(draft));
  std::sort(kept.begin(), kept.end(), Later);
  size_t dropped = 0;
  // A draft dropped past the limit stays as a deletion of its own time, so a game that still
  // holds it does not bring it back, and a newer edit of it elsewhere still wins.
  while (kept.size() > kMaxDrafts) {
    LevelDraft oldest = std::move(kept.back());
    kept.pop_back();
    deleted.push_back({oldest.id, oldest.edited, "", "", true});
    ++dropped;
  }
  std::sort(deleted.begin(), deleted.end(), Later);
  if (deleted.size() > kMaxDeletedDrafts) deleted.resize(kMaxDeletedDrafts);
  std::string text;
  for (const std::vector<LevelDraft>* group : {&kept, &deleted})
    for (const LevelDraft& draft : *group)
      text += (text.empty() ? "" : std::string(1, kDraftSeparator)) + EntryOf(draft);
  if (text.empty())
    store.Remove(kDraftsKey);
  else
    store.SetString(kDraftsKey, text);
  if (dropped > 0)
    store.WarnOnce("drafts-dropped", "Drawn levels: only the " + std::to_string(kMaxDrafts) +
                                         " edited last are kept, so the oldest was dropped");
  return dropped;
}

void MergeDrafts(const Preferences& saved, Preferences& saving) {
  std::vector<LevelDraft> drafts = ReadDrafts(saving);
  for (LevelDraft& draft : ReadDrafts(saved)) drafts.push_back(std::move(draft));
  WriteDrafts(saving, std::move(drafts));
}

std::vector<LevelDraft> LevelDrafts::List() const {
  std::vector<LevelDraft> drafts = ReadDrafts(*store_);
  std::erase_if(drafts, [](const LevelDraft& draft) { return draft.deleted; });
  std::sort(drafts.begin(), drafts.end(), Later);
  return drafts;
}

std::optional<LevelDraft> LevelDrafts::Find(std::string_view id) const {
  for (LevelDraft& draft : List())
    if (draft.id == id) return std::move(draft);
  return std::nullopt;
}

bool LevelDrafts::Keep(const LevelDraft& draft) {
  if (!IsDraftId(draft.id) || draft.code.find(kDraftSeparator) != std::string::npos ||
      draft.code.find(' ') != std::string::npos || draft.code.empty())
    return false;
  std::vector<LevelDraft> drafts = ReadDrafts(*store_);
  std::erase_if(drafts, [&](const LevelDraft& kept) { return kept.id == draft.id; });
  LevelDraft kept = draft;
  kept.deleted = false;
  drafts.push_back(std::move(kept));
  return Save(std::move(drafts));
}

bool LevelDrafts::Delete(std::string_view id, int64_t now) {
  std::optional<LevelDraft> found = Find(id);
  if (!found) return false;
  std::vector<LevelDraft> drafts = ReadDrafts(*store_);
  std::erase_if(drafts, [&](const LevelDraft& kept) { return kept.id == id; });
  drafts.push_back({found->id, std::max(now, found->edited + 1), "", "", true});
  return Save(std::move(drafts));
}

bool LevelDrafts::Save(std::vector<LevelDraft> drafts) {
  WriteDrafts(*store_, std::move(drafts));
  return store_->Save();
}

}  // namespace tl
