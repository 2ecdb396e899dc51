#pragma once

namespace tl {

// What the platform knows of the player's device: whether its system asks apps for less motion,
// and a vibration motor where there is one. This one has no motor (the desktop, the headless
// game and tests) and keeps the system's wish as the platform last reported it.
class DeviceTraits {
 public:
  virtual ~DeviceTraits() = default;

  // True while the system asks apps for less motion.
  bool prefersReducedMotion() const { return prefersReducedMotion_; }
  // Records the system's wish; a platform calls it at the start and whenever the wish changes.
  void SetPrefersReducedMotion(bool reduced) { prefersReducedMotion_ = reduced; }

  // True where `Vibrate` can shake the device.
  virtual bool CanVibrate() const { return false; }
  // Shakes the device for `milliseconds`; does nothing where it cannot.
  virtual void Vibrate(int milliseconds) { (void)milliseconds; }

 private:
  bool prefersReducedMotion_ = false;
};

}  // namespace tl
