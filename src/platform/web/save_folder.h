#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tl {

// The folder the browser keeps the player's saved data in: a folder of the page's file system
// copied to and from the browser's lasting storage (IndexedDB).
inline constexpr const char* kSaveFolder = "/save";

// Makes the save folder and fills it from lasting storage, then calls `ready` with an empty text,
// or with why the storage could not be read (a blocked store: the game then starts afresh and
// keeps nothing). `ready` runs once, from a later browser task. `file` is the name of the saved
// file in the folder that pages of the game share.
void OpenSaveFolder(std::string_view file, std::function<void(const std::string& problem)> ready);

// Copies the saved file to lasting storage; a copy asked for while one runs follows it. Also
// done when the page is hidden for good (pagehide). Each copy first reads what lasting storage
// holds, in the same transaction that writes, so pages of the game saving at once take turns;
// when another page stored something since this page last looked, that file is handed to the
// merge callback before the copy.
void FlushSaveFolder();

// Called during a copy with the path of a file holding what another page stored meanwhile; it
// folds what must not be lost into this game's saved values and saves them.
void OnStoredByAnotherPage(std::function<void(const std::string& file)> merge);

}  // namespace tl
