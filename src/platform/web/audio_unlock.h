#pragma once

namespace tl {

// Browsers start sound held until the player acts on the page, and release it only inside the
// handlers of certain events (a lifted finger, a click; not a touch going down). Resumes the
// sound device on every `pointerup`, `touchend` and `click` until it runs.
void ResumeSoundOnPlayerAction();

}  // namespace tl
