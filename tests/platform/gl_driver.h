#pragma once

namespace tl {

// Keeps the loaded Mesa GL drivers in memory to the end of the process. A driver unloaded with
// its display leaves a few small allocations behind that nothing points to any more, which the
// leak checker reports; loaded, they stay reachable from the driver.
void KeepGlDriverLoaded();

}  // namespace tl
