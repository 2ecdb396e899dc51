#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tl {

// Receives one human-readable warning line; an empty callback drops warnings.
using WarningCallback = std::function<void(const std::string&)>;

// Name of the preferences file inside the data folder.
inline constexpr std::string_view kPreferencesFileName = "preferences.txt";
// The largest preferences file read; the game's own never comes near it.
inline constexpr size_t kMaxPreferencesBytes = 1 << 20;

// The player's saved values (the level to play next, the level in progress, settings), kept in
// memory and optionally backed by a file of `key=value` lines: a decimal integer, or a text in
// double quotes with `\\` and `\"` escaped; a line may end in a Windows line break. Bad file
// content never stops the game: it reads as absent. Only a regular file (links followed) of at
// most kMaxPreferencesBytes is read or replaced; anything else is left as it is, unread, and the
// store keeps its values in memory only.
class Preferences {
 public:
  // A store in memory only; `Save` has nothing to write.
  Preferences() = default;
  // A store backed by `file`, loaded now. A missing file is an empty store; a refused or
  // unreadable file or bad lines are dropped with one warning line for the whole load. Given
  // `knownKeys`, the store holds those keys only: a line of any other key is a bad line, and
  // setting one is refused.
  Preferences(std::filesystem::path file, WarningCallback warn,
              std::span<const std::string_view> knownKeys = {});

  // The value stored under `key`, if any.
  std::optional<int> GetInt(std::string_view key) const;
  // The value stored under `key`, or `fallback` when none is.
  int GetInt(std::string_view key, int fallback) const;
  // Stores `value` under `key` in memory. Keys are non-empty runs of [A-Za-z0-9_.-], and one of the
  // known keys when the store has them; any other key is refused with a warning and false.
  bool SetInt(std::string_view key, int value);
  // The text stored under `key`, if a text is stored there.
  std::optional<std::string> GetString(std::string_view key) const;
  // The values that earlier lines of the loaded file held under `key` before a later line of the
  // same key replaced them, as texts (a number in decimal), oldest first (a file edited by hand);
  // the store's value is the last line's.
  std::vector<std::string> ReplacedTexts(std::string_view key) const;
  // Stores the text `value` under `key` in memory. A key the file cannot hold, or a text with
  // control characters (line breaks among them), is refused with a warning and false.
  bool SetString(std::string_view key, std::string_view value);
  // Forgets the value under `key`, if any.
  void Remove(std::string_view key);
  bool HasKey(std::string_view key) const;

  // Writes every entry to the file atomically (temporary file, sync, rename, folder sync), making
  // the folder when missing; an empty store removes the file. Saves of games sharing the folder
  // take turns under a lock, and each first reads the file again for the merge, if one is set.
  // A replaced file keeps its permission bits. On failure (a file that would be refused at load
  // among them) the old file stays as it was, a warning is given (once for a refused file) and
  // the result is false. A successful save also removes the temporary files interrupted saves
  // left behind. A store without a file saves nothing and succeeds.
  bool Save();
  // Called by each save with the values the file holds now (another game's save among them) and
  // this store, before this store is written; it carries over what must not be lost.
  using SaveMerge = std::function<void(const Preferences& saved, Preferences& saving)>;
  void MergeOnSave(SaveMerge merge) { merge_ = std::move(merge); }
  // Calls `saved` after every save that reached the file, written or (an empty store) removed; a
  // browser then copies the folder to lasting storage.
  void OnSaved(std::function<void()> saved) { saved_ = std::move(saved); }

  // Removes the temporary files that interrupted saves left beside the file (those of its own
  // name form that no running save holds). The first one that cannot be removed is warned of,
  // once for the store.
  void RemoveStaleTemporaries();

  // While held, `Save` writes nothing and succeeds; the values stay in memory until a save after
  // the hold is let go (a scripted game that must write nothing when it fails part way).
  void HoldSaves(bool hold) { holdSaves_ = hold; }

  // Gives `line` to the warning callback, unless a warning on `topic` was given by this store
  // already.
  void WarnOnce(std::string_view topic, const std::string& line);

  // The backing file, empty for a store in memory only.
  const std::filesystem::path& file() const { return file_; }

  // True for a key the file format can hold.
  static bool IsValidKey(std::string_view key);

 private:
  using Value = std::variant<int, std::string>;
  // Stores `value` under a key already checked.
  bool Store(std::string_view key, Value value);
  // True for a key this store may hold.
  bool IsKnownKey(std::string_view key) const;

  void Load();
  // Takes the entries of the file's `text`; a line saying what was wrong with it, or "".
  std::string Parse(std::string_view text);
  // The file part of `Save`.
  bool WriteFile();
  // The part of `WriteFile` under the folder's lock; false on failure, with `problem` saying why
  // unless it was already warned of.
  bool WriteLocked(std::string& problem);
  void Warn(const std::string& line) const;

  std::filesystem::path file_;
  WarningCallback warn_;
  bool holdSaves_ = false;
  std::function<void()> saved_;
  bool cleanupWarned_ = false;
  SaveMerge merge_;
  // The last refusal of the file warned of, so a refused file is not warned of at every save.
  std::string refusalWarned_;
  // The topics `WarnOnce` warned of.
  std::set<std::string, std::less<>> topicsWarned_;
  // The keys the store may hold; empty for any valid key.
  std::set<std::string, std::less<>> knownKeys_;
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, std::vector<std::string>, std::less<>> replacedTexts_;
};

// The folder for the game's saved data: $XDG_DATA_HOME/tidelands when that is an absolute path,
// else ~/.local/share/tidelands; empty when no home folder is known.
std::filesystem::path DefaultDataDir();

}  // namespace tl
