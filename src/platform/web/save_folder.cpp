#include "platform/web/save_folder.h"

#include <emscripten.h>

#include <string>
#include <utility>

namespace tl {
namespace {

std::function<void(const std::string&)>& ReadyCallback() {
  static std::function<void(const std::string&)> ready;
  return ready;
}

std::function<void(const std::string&)>& MergeCallback() {
  static std::function<void(const std::string&)> merge;
  return merge;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tidelands_save_folder_ready(const char* problem) {
  auto ready = std::move(ReadyCallback());
  if (ready) ready(problem ? problem : "");
}

extern "C" EMSCRIPTEN_KEEPALIVE void tidelands_merge_stored(const char* file) {
  if (MergeCallback() && file) MergeCallback()(file);
}

// Mounts the folder and reads it in. A copy out is one read-write transaction on the store of the
// saved file: it reads the stored copy, lets the game merge it in when another page wrote it since
// this page last read or wrote it, and writes this page's file. Transactions on one store run one
// after another across pages, so no page writes over what another stored without merging it.
// clang-format off
EM_JS(void, MountSaveFolderInBrowser, (const char* folder, const char* name), {
  const path = UTF8ToString(folder);
  const file = path + "/" + UTF8ToString(name);
  // Beside the folder, so no copy of the folder ever takes it.
  const incoming = path + "-stored-elsewhere";
  const done = (problem) => {
    const text = allocateUTF8(problem);
    Module["_tidelands_save_folder_ready"](text);
    _free(text);
  };
  const readLocal = () => {
    try { return { contents: FS.readFile(file), stat: FS.stat(file) }; } catch (error) { return null; }
  };
  const sameBytes = (a, b) => Boolean(a) === Boolean(b) &&
    (!a || (a.length === b.length && a.every((byte, i) => byte === b[i])));
  // The file's bytes this page last read from or wrote to lasting storage.
  let known = null;
  let storing = false, again = false, merging = false;
  // Who waits for the copies asked for so far to be done.
  let settled = [];
  Module["tidelandsSavesSettled"] = () => storing ? new Promise((resolve) => settled.push(resolve)) : Promise.resolve();
  const warn = (error) => console.warn("Tidelands: progress could not be stored:", error);
  Module["tidelandsFlushSaves"] = () => {
    // The merge's own save is written by the copy that called it.
    if (merging) return;
    if (storing) { again = true; return; }
    storing = true;
    const finish = () => {
      storing = false;
      if (again) { again = false; Module["tidelandsFlushSaves"](); return; }
      const waiting = settled;
      settled = [];
      waiting.forEach((resolve) => resolve());
    };
    IDBFS.getDB(path, (error, db) => {
      if (error) { warn(error); finish(); return; }
      let transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      } catch (error) { warn(error); finish(); return; }
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      transaction.oncomplete = finish;
      transaction.onabort = () => { warn(transaction.error); finish(); };
      const read = store.get(file);
      read.onsuccess = () => {
        const stored = read.result && read.result.contents;
        if (stored && !sameBytes(stored, known)) {
          merging = true;
          try {
            FS.writeFile(incoming, stored);
            const text = allocateUTF8(incoming);
            Module["_tidelands_merge_stored"](text);
            _free(text);
            FS.unlink(incoming);
          } catch (error) { warn(error); }
          merging = false;
        }
        const local = readLocal();
        if (local) {
          store.put({ timestamp: local.stat.mtime, mode: local.stat.mode, contents: local.contents }, file);
        } else {
          store.delete(file);
        }
        known = local && local.contents;
      };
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
    FS.syncfs(true, (error) => {
      const local = readLocal();
      known = local && local.contents;
      done(error ? "stored progress could not be read: " + error : "");
    });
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

void OpenSaveFolder(std::string_view file, std::function<void(const std::string& problem)> ready) {
  ReadyCallback() = std::move(ready);
  MountSaveFolderInBrowser(kSaveFolder, std::string(file).c_str());
}

void FlushSaveFolder() {
  FlushSaveFolderInBrowser();
}

void OnStoredByAnotherPage(std::function<void(const std::string& file)> merge) {
  MergeCallback() = std::move(merge);
}

}  // namespace tl
