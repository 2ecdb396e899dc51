#pragma once

#include <functional>
#include <string>

namespace tl {

// The folder the browser keeps the player's saved data in: a folder of the page's file system
// copied to and from the browser's lasting storage (IndexedDB).
inline constexpr const char* kSaveFolder = "/save";

// Makes the save folder and fills it from lasting storage, then calls `ready` with an empty text,
// or with why the storage could not be read (a blocked store: the game then starts afresh and
// keeps nothing). `ready` runs once, from a later browser task.
void OpenSaveFolder(std::function<void(const std::string& problem)> ready);

// Copies the save folder to lasting storage; a copy asked for while one runs follows it. Also
// done when the page is hidden for good (pagehide).
void FlushSaveFolder();

}  // namespace tl
