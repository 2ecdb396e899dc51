#include "platform/web/save_folder.h"

#include <emscripten.h>

#include <utility>

namespace tl {
namespace {

std::function<void(const std::string&)>& ReadyCallback() {
  static std::function<void(const std::string&)> ready;
  return ready;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tidelands_save_folder_ready(const char* problem) {
  auto ready = std::move(ReadyCallback());
  if (ready) ready(problem ? problem : "");
}

// Mounts the folder and reads it in; writes go out one copy at a time, a copy asked for during
// another running after it, so the last state always reaches the store.
// clang-format off
EM_JS(void, MountSaveFolderInBrowser, (const char* folder), {
  const path = UTF8ToString(folder);
  const done = (problem) => {
    const text = allocateUTF8(problem);
    Module["_tidelands_save_folder_ready"](text);
    _free(text);
  };
  let syncing = false, again = false;
  Module["tidelandsFlushSaves"] = () => {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn("Tidelands: progress could not be stored:", error);
      if (again) { again = false; Module["tidelandsFlushSaves"](); }
    });
  };
  addEventListener("pagehide", () => Module["tidelandsFlushSaves"]());
  try {
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
  } catch (error) {
    setTimeout(() => done("the save folder could not be made: " + error), 0);
    return;
  }
  try {
    FS.syncfs(true, (error) => done(error ? "stored progress could not be read: " + error : ""));
  } catch (error) {
    setTimeout(() => done("stored progress could not be read: " + error), 0);
  }
});
// clang-format on

// clang-format off
EM_JS(void, FlushSaveFolderInBrowser, (), {
  if (Module["tidelandsFlushSaves"]) Module["tidelandsFlushSaves"]();
});
// clang-format on

void OpenSaveFolder(std::function<void(const std::string& problem)> ready) {
  ReadyCallback() = std::move(ready);
  MountSaveFolderInBrowser(kSaveFolder);
}

void FlushSaveFolder() {
  FlushSaveFolderInBrowser();
}

}  // namespace tl
