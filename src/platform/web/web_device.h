#pragma once

#include "engine/device_traits.h"

namespace tl {

// The device as the browser tells of it: the system's wish for less motion read from the
// `prefers-reduced-motion` media query, followed by a listener while the page is open.
class WebDevice : public DeviceTraits {
 public:
  // Reads the wish now and listens for its changes.
  WebDevice();
  ~WebDevice() override;
  WebDevice(const WebDevice&) = delete;
  WebDevice& operator=(const WebDevice&) = delete;
};

}  // namespace tl
