#pragma once

namespace tl {

// Keeps the GL drivers loaded so far in memory to the end of the process. Ending a display
// unloads its driver, which would leave the driver's own allocations with nothing pointing to
// them and make the next window or offscreen context load and start the driver again.
void KeepGlDriversLoaded();

}  // namespace tl
