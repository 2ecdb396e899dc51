#include "presentation/motion_choice.h"

#include "engine/scene.h"

namespace tl {

bool MotionReduced(MotionSetting setting, bool systemPrefersReduced) {
  switch (setting) {
    case MotionSetting::Reduced:
      return true;
    case MotionSetting::Full:
      return false;
    case MotionSetting::System:
      break;
  }
  return systemPrefersReduced;
}

bool MotionChoice::Reduced() const {
  return MotionReduced(setting, scene().device().prefersReducedMotion());
}

bool ReducedMotion(const Scene& scene) {
  if (const MotionChoice* choice = scene.FindSingle<MotionChoice>()) return choice->Reduced();
  return scene.device().prefersReducedMotion();
}

}  // namespace tl
