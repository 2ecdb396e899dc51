#include "presentation/haptics.h"

#include "engine/scene.h"

namespace tl {

void Buzz(Scene& scene, int milliseconds) {
  const Haptics* haptics = scene.FindSingle<Haptics>();
  DeviceTraits& device = scene.device();
  if (haptics && haptics->enabled && device.CanVibrate()) device.Vibrate(milliseconds);
}

}  // namespace tl
