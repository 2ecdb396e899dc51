#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/game_start.h"
#include "engine/camera.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/text3d.h"
#include "islands/island.h"
#include "render_fixture.h"
#include "session/main_activity.h"
#include "session/settings_store.h"

namespace tl::testing {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// The share of the pixels of `rect` for which `test` holds.
template <class Test>
float ShareIn(const Image& image, const PixelRect& rect, Test test) {
  int hits = 0;
  int total = 0;
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.h); ++y)
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.w); ++x) {
      ++total;
      if (test(ColourAt(image, glm::vec2(x, y)))) ++hits;
    }
  return total > 0 ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

bool NearWhite(const glm::vec4& c) {
  return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}

// The dark outline of the icons.
bool IconInk(const glm::vec4& c) {
  return Near(c, glm::vec4(38.0f, 50.0f, 62.0f, 255.0f) / 255.0f, 0.1f);
}

// The green of a met goal's tick.
bool TickGreen(const glm::vec4& c) {
  return Near(c, glm::vec4(72.0f, 184.0f, 96.0f, 255.0f) / 255.0f, 0.12f);
}

struct LevelImageCase {
  int level;
  glm::ivec2 size;
};

class LevelImageTest : public RenderTest, public ::testing::WithParamInterface<LevelImageCase> {};

// A level drawn as the game draws it, once the opening zoom is over.
TEST_P(LevelImageTest, ShowsTheSeaTheIslandsAndTheInterface) {
  const LevelImageCase& c = GetParam();
  const glm::vec2 screen(c.size);
  Scene scene;
  scene.SetScreenSize(screen);
  StartGame(scene, {.level = StoredLevel(c.level)});
  for (float t = 0.0f; t < 4.0f; t += kStep) scene.Frame(kStep);
  const Image image = offscreen().RenderToImage(scene, c.size);
  ASSERT_EQ(image.width, c.size.x);

  // Not blank: the picture holds many colours.
  std::set<int> colours;
  for (int y = 0; y < image.height; y += 7)
    for (int x = 0; x < image.width; x += 7) {
      const glm::u8vec4 p = image.At(x, y);
      colours.insert((p.r / 16) * 256 + (p.g / 16) * 16 + p.b / 16);
    }
  EXPECT_GT(colours.size(), 60u);

  // The bottom corners lie beside the palette row, far from the board: open sea.
  for (glm::vec2 corner :
       {glm::vec2(12.0f, screen.y - 12.0f), glm::vec2(screen.x - 12.0f, screen.y - 12.0f)})
    EXPECT_TRUE(LooksLikeSea(ColourAt(image, corner))) << corner.x << ", " << corner.y;

  // The city stands where the camera projects it; the stone of its walls is not sea.
  const MainActivity& level = *scene.FindSingle<MainActivity>();
  const Island* city = nullptr;
  for (const Island* island : scene.root().GetInChildren<Island>())
    if (island->type == rules::IslandType::City && island->placed) city = island;
  ASSERT_NE(city, nullptr);
  const glm::vec2 at = scene.mainCamera()->WorldToScreenPoint(
      city->object().WorldPosition() + glm::vec3(0.0f, 0.3f, 0.0f), screen);
  ASSERT_TRUE(at.x > 0.0f && at.x < screen.x && at.y > 0.0f && at.y < screen.y);
  const float sea = ShareIn(image, {at.x - 10.0f, at.y - 10.0f, 20.0f, 20.0f}, LooksLikeSea);
  EXPECT_LT(sea, 0.2f);

  // The level label is drawn in white letters on its dark chip.
  const PixelRect label = level.levelText->object().Get<UiRect>()->ScreenRect(screen);
  const float letters = ShareIn(image, label, NearWhite);
  EXPECT_GT(letters, 0.04f);
  EXPECT_LT(letters, 0.6f);

  // Each shown requirement row shows its island icon, outlined, not a blank white square.
  int shownRows = 0;
  for (const auto& row : level.requirementsPanel->children()) {
    if (!row->Shown()) continue;
    ++shownRows;
    const PixelRect icon = row->Child("Icon")->Get<UiRect>()->ScreenRect(screen);
    EXPECT_LT(ShareIn(image, icon, NearWhite), 0.3f) << row->name();
    EXPECT_GT(ShareIn(image, icon, IconInk), 0.05f) << row->name();
    const PixelRect required = row->Child("Required")->Get<UiRect>()->ScreenRect(screen);
    EXPECT_GT(ShareIn(image, required, NearWhite), 0.03f) << row->name() << " number";
    // A met goal shows its green tick; an open one none.
    const Object& tick = *row->Child("Tick");
    const float green = ShareIn(image, tick.Get<UiRect>()->ScreenRect(screen), TickGreen);
    if (tick.shownSelf()) {
      EXPECT_GT(green, 0.3f) << row->name() << " tick";
    } else {
      EXPECT_LT(green, 0.05f) << row->name() << " tick";
    }
  }
  EXPECT_GT(shownRows, 0);
}

class TextSizeImageTest : public RenderTest {};

// At a larger text size the game draws its letters larger: the level label's white letters and
// the palettes' names cover more of the picture, the label's letters staying on their chip.
TEST_F(TextSizeImageTest, LargerTextSizesDrawLargerLetters) {
  const glm::ivec2 size{540, 960};
  const glm::vec2 screen(size);
  std::vector<float> labelInk;
  std::vector<float> paletteInk;
  for (int textSize : {100, 150}) {
    Scene scene;
    scene.SetScreenSize(screen);
    StartGame(scene, {.level = StoredLevel(10)});
    scene.FindSingle<SettingsStore>()->SetTextSize(textSize);
    for (float t = 0.0f; t < 4.0f; t += kStep) scene.Frame(kStep);
    const Image image = offscreen().RenderToImage(scene, size);
    const PixelRect label =
        scene.FindSingle<MainActivity>()->levelText->object().Get<UiRect>()->ScreenRect(screen);
    labelInk.push_back(ShareIn(image, label, NearWhite) * label.w * label.h);
    // Around the points where the palettes' names stand.
    float names = 0.0f;
    for (const Text3D* name : scene.Find("PaletteGrid")->GetInChildren<Text3D>()) {
      if (name->object().name() != "Name") continue;
      const glm::vec2 at =
          scene.mainCamera()->WorldToScreenPoint(name->object().WorldPosition(), screen);
      names += ShareIn(image, {at.x - 80.0f, at.y - 30.0f, 160.0f, 60.0f}, NearWhite);
    }
    paletteInk.push_back(names);
  }
  EXPECT_GT(labelInk[1], labelInk[0] * 1.6f);
  EXPECT_GT(paletteInk[1], paletteInk[0] * 1.3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelImageTest,
                         ::testing::Values(LevelImageCase{10, {540, 960}},
                                           LevelImageCase{42, {540, 1260}},
                                           LevelImageCase{48, {960, 540}}),
                         [](const ::testing::TestParamInfo<LevelImageCase>& info) {
                           const LevelImageCase& c = info.param;
                           return "Level" + std::to_string(c.level) + "At" +
                                  std::to_string(c.size.x) + "x" + std::to_string(c.size.y);
                         });

}  // namespace
}  // namespace tl::testing
