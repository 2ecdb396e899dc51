#include "engine/freed_memory.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tl {

bool ReturnFreedMemory() {
#if defined(__GLIBC__)
  // glibc gives back free pages anywhere in its heaps, not only at the top.
  return malloc_trim(0) == 1;
#else
  // The page's WebAssembly memory only grows: freed memory stays with the allocator, which
  // reuses it for later blocks.
  return false;
#endif
}

}  // namespace tl
