#include "presentation/haptics.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device_traits.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

// A device that keeps what it was asked to do, with or without a motor.
class RecordingDevice : public DeviceTraits {
 public:
  RecordingDevice(bool motor, std::vector<int>& buzzes) : motor_(motor), buzzes_(buzzes) {}
  bool CanVibrate() const override { return motor_; }
  void Vibrate(int milliseconds) override { buzzes_.push_back(milliseconds); }

 private:
  bool motor_;
  std::vector<int>& buzzes_;
};

TEST(Buzz, OnlyASwitchedOnScreenWithAMotorBuzzes) {
  struct Case {
    const char* name;
    bool haptics;
    bool enabled;
    bool motor;
    bool buzzes;
  };
  const Case cases[] = {
      {"on, with a motor", true, true, true, true},
      {"off", true, false, true, false},
      {"no motor", true, true, false, false},
      {"a screen without the setting", false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> buzzes;
    Scene scene;
    scene.SetDevice(std::make_unique<RecordingDevice>(c.motor, buzzes));
    if (c.haptics) scene.Create("Choices").Add<Haptics>().enabled = c.enabled;
    Buzz(scene, 40);
    EXPECT_EQ(buzzes, c.buzzes ? std::vector<int>{40} : std::vector<int>{});
  }
}

}  // namespace
}  // namespace tl
