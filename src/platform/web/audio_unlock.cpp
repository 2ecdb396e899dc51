#include "platform/web/audio_unlock.h"

#include <emscripten.h>

namespace tl {
namespace {

// Every OpenAL context of the page, resumed; the listeners go once all of them run. The page can
// ask whether the sound runs.
// clang-format off
EM_JS(void, InstallSoundResume, (), {
  const events = ["pointerup", "touchend", "click"];
  const contexts = () => {
    if (typeof AL === "undefined" || !AL.contexts) return [];
    return Object.values(AL.contexts).filter((c) => c && c.audioCtx).map((c) => c.audioCtx);
  };
  const resume = () => {
    const all = contexts();
    all.forEach((audio) => { if (audio.state !== "running") audio.resume().catch(() => {}); });
    if (all.length > 0 && all.every((audio) => audio.state === "running"))
      events.forEach((name) => document.removeEventListener(name, resume, true));
  };
  events.forEach((name) => document.addEventListener(name, resume, true));
  Module["tidelandsSoundRunning"] = () => {
    const all = contexts();
    return all.length > 0 && all.every((audio) => audio.state === "running");
  };
});
// clang-format on

}  // namespace

void ResumeSoundOnPlayerAction() {
  InstallSoundResume();
}

}  // namespace tl
