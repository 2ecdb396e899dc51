#include "platform/web/web_device.h"

#include <emscripten.h>

namespace tl {
namespace {

WebDevice*& PageDevice() {
  static WebDevice* device = nullptr;
  return device;
}

// clang-format off
// Tells the game the system's wish now and at every change of it.
EM_JS(void, ListenForReducedMotion, (), {
  if (typeof matchMedia !== "function") return;
  const query = matchMedia("(prefers-reduced-motion: reduce)");
  const tell = () => Module["_tidelands_motion_wish"](query.matches ? 1 : 0);
  if (query.addEventListener) query.addEventListener("change", tell);
  else if (query.addListener) query.addListener(tell);
  tell();
});
EM_JS(int, PageCanVibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });

// A browser may refuse (no motor, no player action yet); that is no failure.
EM_JS(void, PageVibrate, (int milliseconds), {
  try { navigator.vibrate(milliseconds); } catch (error) {}
});
// clang-format on

}  // namespace

WebDevice::WebDevice() {
  PageDevice() = this;
  ListenForReducedMotion();
}

bool WebDevice::CanVibrate() const {
  return PageCanVibrate() != 0;
}

void WebDevice::Vibrate(int milliseconds) {
  PageVibrate(milliseconds);
}

WebDevice::~WebDevice() {
  if (PageDevice() == this) PageDevice() = nullptr;
}

}  // namespace tl

// The page's report of the system's wish for less motion: 1 reduce, 0 no preference.
extern "C" EMSCRIPTEN_KEEPALIVE void tidelands_motion_wish(int reduce) {
  if (tl::WebDevice* device = tl::PageDevice()) device->SetPrefersReducedMotion(reduce != 0);
}
