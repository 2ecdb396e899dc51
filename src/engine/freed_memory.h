#pragma once

namespace tl {

// Hands the whole pages of memory freed so far back to the system, where the allocator can; true
// when it gave some back. Worth calling after freeing much at once (a rebuilt screen), since the
// allocator otherwise keeps freed pages between live blocks for good.
bool ReturnFreedMemory();

}  // namespace tl
