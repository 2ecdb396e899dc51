#pragma once

namespace tl {

// The step through the stored levels of the tests that run every one of them: all of them in
// the debug build; under the sanitizers, which run many times slower and look for faults that
// do not depend on the level, every fifth.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kLevelSampleStride = 5;
#else
inline constexpr int kLevelSampleStride = 1;
#endif

}  // namespace tl
