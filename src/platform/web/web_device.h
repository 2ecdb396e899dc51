#pragma once

#include "engine/device_traits.h"

namespace tl {

// The device as the browser tells of it: the system's wish for less motion read from the
// `prefers-reduced-motion` media query, followed by a listener while the page is open, and the
// vibration motor that `navigator.vibrate` drives where the browser has it.
class WebDevice : public DeviceTraits {
 public:
  // Reads the wish now and listens for its changes.
  WebDevice();
  ~WebDevice() override;
  WebDevice(const WebDevice&) = delete;
  WebDevice& operator=(const WebDevice&) = delete;

  bool CanVibrate() const override;
  void Vibrate(int milliseconds) override;
};

}  // namespace tl
