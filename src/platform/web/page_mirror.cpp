#include "platform/web/page_mirror.h"

#include <emscripten.h>

namespace tl {
namespace {

// clang-format off
EM_JS(void, PublishMirror, (const char* description), {
  if (Module["tidelandsMirror"]) Module["tidelandsMirror"](UTF8ToString(description));
});
// clang-format on

}  // namespace

void PublishToPageMirror(const char* description) {
  PublishMirror(description);
}

}  // namespace tl
