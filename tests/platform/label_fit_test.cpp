#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/game_screen.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "render/font.h"
#include "render/text_layout.h"
#include "session/main_activity.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Room left between the letters and the pill's rounded ends, in reference pixels.
constexpr float kEndRoom = 20.0f;

// The widest level label, set in the label's own letter height, fits inside its pill on portrait
// phones and landscape windows alike.
TEST(LevelLabel, TheWidestLabelFitsItsPillOnEveryScreen) {
  const FontFace face(kBoldFont);
  for (glm::vec2 size : {glm::vec2(1080.0f, 1920.0f), glm::vec2(1080.0f, 2520.0f),
                         glm::vec2(1920.0f, 1080.0f), glm::vec2(1280.0f, 720.0f)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    Scene scene;
    scene.SetScreenSize(size);
    scene.preferences().SetInt(kLevelNbKey, kLevelCount - 1);
    scene.SetBuilder(BuildGameScreen);
    scene.Build();
    scene.Frame(1.0f / 60.0f);
    const UiText& label = *scene.FindSingle<MainActivity>()->levelText;
    ASSERT_EQ(label.text, "Level 50 of 50");
    const UiRect& pill = *label.object().Get<UiRect>();

    GlyphAtlas atlas(face, static_cast<int>(label.fontSize));
    TextLayout layout;
    TextStyle style;
    style.pixelSize = label.fontSize;
    std::vector<PlacedGlyph> glyphs;
    const TextExtent extent =
        layout.Layout(atlas, label.text, {0.0f, 0.0f, 0.0f, 0.0f}, style, glyphs);
    EXPECT_LE(extent.size.x + 2.0f * kEndRoom, pill.size.x);
    EXPECT_LE(extent.size.y, pill.size.y);
  }
}

}  // namespace
}  // namespace tl
