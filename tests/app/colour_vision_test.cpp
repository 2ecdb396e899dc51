// What a player must tell apart (the palettes' and the goals' icons, the goal numbers' states,
// the hint's and the drop preview's marks) stays apart for protanopia, deuteranopia, tritanopia
// and in greyscale: each colour is taken from what the game draws, and each pair, simulated,
// keeps a CIEDE2000 difference of at least 10.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/move_player.h"
#include "app/move_script.h"
#include "app/play_session.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/drop_hint.h"
#include "render/colour_vision.h"
#include "render/picture_icons.h"
#include "rules/island_types.h"
#include "session/goal_pills.h"
#include "session/hint_guide.h"
#include "tests/app/picture_difference.h"
#include "tests/platform/render_fixture.h"

namespace tl::testing {
namespace {

constexpr glm::ivec2 kSize{540, 960};
constexpr float kStep = 1.0f / 60.0f;
constexpr float kLeastDifference = 10.0f;

// A colour the game draws, by what it shows.
struct Seen {
  std::string name;
  glm::vec3 srgb;
};

// `seen` named with its lightness, for messages.
std::string Named(const Seen& seen) {
  return seen.name + " (L* " + std::to_string(static_cast<int>(SrgbToLab(seen.srgb).l)) + ")";
}

// Each pair of `first` and `second` that comes closer than the least difference, for normal
// sight and each simulated one, named and measured.
std::string TooClose(const std::vector<std::pair<Seen, Seen>>& pairs) {
  std::ostringstream close;
  for (const auto& [first, second] : pairs) {
    const float normal = Ciede2000(SrgbToLab(first.srgb), SrgbToLab(second.srgb));
    if (normal < kLeastDifference)
      close << Named(first) << " / " << Named(second) << ": " << normal << " seen normally\n";
    for (ColourVision vision : kColourVisions) {
      const float apart = Ciede2000(SrgbToLab(SimulateColourVision(vision, first.srgb)),
                                    SrgbToLab(SimulateColourVision(vision, second.srgb)));
      if (apart < kLeastDifference)
        close << Named(first) << " / " << Named(second) << ": " << apart << " with "
              << ColourVisionName(vision) << "\n";
    }
  }
  return close.str();
}

// Every pair of `seen`.
std::vector<std::pair<Seen, Seen>> AllPairs(const std::vector<Seen>& seen) {
  std::vector<std::pair<Seen, Seen>> pairs;
  for (size_t i = 0; i < seen.size(); ++i)
    for (size_t j = i + 1; j < seen.size(); ++j) pairs.push_back({seen[i], seen[j]});
  return pairs;
}

// An icon as the player knows it: the colour of its badge as drawn, the mean of the icon's
// pixels near the badge's fill (its face around the symbol, not the symbol or outline), in linear
// light.
Seen IconColour(const rules::IslandTypeInfo& type) {
  const Image icon = pictures::IslandIcon(type.name, 128);
  const Lab fill = SrgbToLab(glm::vec3(pictures::IconColour(type.name)));
  std::vector<glm::ivec2> face;
  int drawn = 0;
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x) {
      if (icon.At(x, y).a < 255) continue;
      ++drawn;
      if (Ciede2000(SrgbToLab(SrgbAt(icon, {x, y})), fill) < 6.0f) face.push_back({x, y});
    }
  EXPECT_GT(face.size(), drawn / 20u) << type.name << ": its badge's colour hardly shows";
  return {std::string(type.shownName), MeanColour(icon, face)};
}

TEST(ColourVisionOfIcons, ThePalettesIconsStayApart) {
  std::vector<Seen> icons;
  for (rules::IslandType type : rules::kPaletteTypes)
    icons.push_back(IconColour(rules::InfoOf(type)));
  EXPECT_EQ(TooClose(AllPairs(icons)), "");
}

void RunFor(Scene& scene, float seconds) {
  for (float t = 0.0f; t < seconds; t += kStep) scene.Frame(kStep);
}

// Level 11 on the screen, past its opening zoom.
class ColourVisionTest : public RenderTest {
 protected:
  ColourVisionTest() {
    scene.SetScreenSize(kSize);
    RunFor(scene, 4.0f);
  }

  // The colour `object` is drawn in, and the colour behind it: the screen drawn with and
  // without it, compared where it changes the picture most.
  std::pair<Seen, Seen> DrawnOver(Object& object, const std::string& name) {
    const Image with = offscreen().RenderToImage(scene, kSize);
    object.Hide();
    const Image without = offscreen().RenderToImage(scene, kSize);
    object.Show();
    const std::vector<glm::ivec2> pixels =
        MostChanged(with, without, {0.0f, 0.0f, float(kSize.x), float(kSize.y)});
    EXPECT_FALSE(pixels.empty()) << name << " is not drawn";
    return {{name, MeanColour(with, pixels)}, {"behind " + name, MeanColour(without, pixels)}};
  }

  // The colour of the text of `text`, drawn in `colour` over its chip.
  Seen TextColour(UiText& text, glm::vec4 colour, const std::string& name) {
    const PixelRect box = text.object().Get<UiRect>()->ScreenRect(scene.screenSize());
    text.colour = glm::vec4(glm::vec3(colour), 0.0f);
    const Image without = offscreen().RenderToImage(scene, kSize);
    text.colour = colour;
    const Image with = offscreen().RenderToImage(scene, kSize);
    const std::vector<glm::ivec2> pixels = MostChanged(with, without, box);
    EXPECT_FALSE(pixels.empty()) << name << " is not drawn";
    return {name, MeanColour(with, pixels)};
  }

  PlaySession session{10};
  Scene& scene = session.scene();
};

// A goal's number as it is, and rising or falling with a drop held over the board.
TEST_F(ColourVisionTest, TheGoalNumbersStatesStayApart) {
  const GoalPills& pills = *scene.FindSingle<GoalPills>();
  UiText& number = *scene.Find("Canvas/Requirements/Lodge/Collected")->Get<UiText>();
  const Seen plain = TextColour(number, pills.plainNumber, "plain");
  const Seen rising = TextColour(number, pills.risingNumber, "rising");
  const Seen falling = TextColour(number, pills.fallingNumber, "falling");
  // A number the drop would change is told from the settled one; which way it goes its digits
  // say against the settled number.
  EXPECT_EQ(TooClose({{plain, rising}, {plain, falling}}), "");
}

// The hint's glow on the island to take and its mark on the target cell, each against the
// other and against what they are drawn over.
TEST_F(ColourVisionTest, TheHintsMarksStayApart) {
  session.Play(ParseMoves("path>24"));
  scene.FindSingle<HintGuide>()->ShowHint();
  scene.Frame(kStep);
  Object* glow = scene.Find("HintGlow");
  Object* target = scene.Find("HintTarget");
  ASSERT_TRUE(glow && target);
  const auto [glowSeen, behindGlow] = DrawnOver(*glow, "the hint's glow");
  const auto [targetSeen, behindTarget] = DrawnOver(*target, "the hint's target");
  EXPECT_EQ(TooClose({{glowSeen, targetSeen}, {glowSeen, behindGlow}, {targetSeen, behindTarget}}),
            "");
}

// The drop preview's "no" over a taken cell, against the island under it.
TEST_F(ColourVisionTest, TheDropPreviewsNoStandsOut) {
  session.Play(ParseMoves("path>24;forest>33"));
  ASSERT_FALSE(PlayMove(session.screen(), ParseMoves("forest>36").front(), DragTiming{}, false));
  scene.Frame(kStep);
  Object* no = scene.FindSingle<DropHint>()->noMark.get();
  ASSERT_TRUE(no && no->Shown());
  const auto [noSeen, behind] = DrawnOver(*no, "the drop's no");
  EXPECT_EQ(TooClose({{noSeen, behind}}), "");
}

}  // namespace
}  // namespace tl::testing
