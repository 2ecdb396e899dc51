// Vibration on the real game screen: a drop buzzes the device briefly and a win longer, while the
// setting is on and the device has a motor; without one the setting is dimmed, off and says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/device_traits.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/haptics.h"
#include "session/game_menus.h"
#include "session/main_activity.h"
#include "session/saved_progress.h"
#include "tests/app/menu_fixture.h"

namespace tl {
namespace {

// Level 3's winning moves, as `solve` prints them.
const char* const kWin =
    "path>26;river>27;path>37;river>39;path>47;river>48;river>49;river>57;river>59;river>68;"
    "river>69";

// A device with a motor that keeps what it was asked to do.
class BuzzingDevice : public DeviceTraits {
 public:
  explicit BuzzingDevice(std::vector<int>& buzzes) : buzzes_(buzzes) {}
  bool CanVibrate() const override { return true; }
  void Vibrate(int milliseconds) override { buzzes_.push_back(milliseconds); }

 private:
  std::vector<int>& buzzes_;
};

class Vibration : public MenuFixture {
 protected:
  void UseMotor() { scene().SetDevice(std::make_unique<BuzzingDevice>(buzzes)); }
  std::vector<int> buzzes;
};

TEST_F(Vibration, ADropBuzzesBrieflyAndAWinLonger) {
  UseMotor();
  Play("path>26");
  EXPECT_EQ(buzzes, std::vector<int>{kDropBuzzMilliseconds});
  Play("26>palette");
  EXPECT_EQ(buzzes.size(), 1u) << "an island sent back lands on no cell";
  buzzes.clear();
  Play(kWin);
  Frames(600);
  ASSERT_TRUE(Level().LevelEnding());
  ASSERT_FALSE(buzzes.empty());
  EXPECT_EQ(buzzes.back(), kWinBuzzMilliseconds);
  EXPECT_EQ(std::count(buzzes.begin(), buzzes.end(), kWinBuzzMilliseconds), 1);
  EXPECT_EQ(std::count(buzzes.begin(), buzzes.end(), kDropBuzzMilliseconds), 11);
}

TEST_F(Vibration, SwitchedOffNothingBuzzesAndTheSettingIsKept) {
  UseMotor();
  Tap("PauseButton");
  Tap("PauseMenu/Card/Settings");
  const std::string toggle = "Settings/Card/Vibration Toggle";
  EXPECT_EQ(TextOf(toggle + "/Label"), "On");
  Tap(toggle);
  EXPECT_EQ(TextOf(toggle + "/Label"), "Off");
  EXPECT_FALSE(ReadSettings(scene().preferences()).vibration);
  Tap("Settings/Card/Back");
  Tap("PauseMenu/Card/Resume");
  Play(kWin);
  Frames(600);
  ASSERT_TRUE(Level().LevelEnding());
  EXPECT_EQ(buzzes, std::vector<int>{});
}

// The desktop and browsers without `navigator.vibrate` have no motor: the row says so, its button
// is dimmed, reads Off and does nothing.
TEST_F(Vibration, WithoutAMotorTheSettingIsDimmedOffAndSaysWhy) {
  Tap("PauseButton");
  Tap("PauseMenu/Card/Settings");
  const std::string toggle = "Settings/Card/Vibration Toggle";
  EXPECT_EQ(TextOf(toggle + "/Label"), "Off");
  EXPECT_EQ(TextOf("Settings/Card/Vibration"), kNoVibrationName);
  EXPECT_EQ(Control(toggle).Get<UiImage>()->colour, Game().dimmedLook.face);
  Tap(toggle);
  EXPECT_EQ(TextOf(toggle + "/Label"), "Off");
  EXPECT_TRUE(ReadSettings(scene().preferences()).vibration) << "the saved choice is left alone";
}

}  // namespace
}  // namespace tl
