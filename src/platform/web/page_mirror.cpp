#include "platform/web/page_mirror.h"

#include <emscripten.h>

namespace tl {
namespace {

// clang-format off
EM_JS(void, PublishMirror, (const char* description), {
  if (Module["tidelandsMirror"]) Module["tidelandsMirror"](UTF8ToString(description));
});
EM_JS(void, MoveMirrorCursor, (int position), {
  if (Module["tidelandsMirrorCursor"]) Module["tidelandsMirrorCursor"](position);
});
// clang-format on

}  // namespace

void PublishToPageMirror(const char* description) {
  PublishMirror(description);
}

void MirrorCursorMoved(int32_t position) {
  MoveMirrorCursor(position);
}

}  // namespace tl
