#include <gtest/gtest.h>

#include <string>

#include "render/colour_vision.h"

namespace tl {
namespace {

struct DifferencePair {
  Lab first;
  Lab second;
  float difference;
};

// Pairs from the table of CIEDE2000 test data by Sharma, Wu and Dalal (2005), chosen for the
// formula's awkward corners: the hue mean across 0 degrees, greys, large differences.
const DifferencePair kSharmaPairs[] = {
    {{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425f},
    {{50.0f, 3.1571f, -77.2803f}, {50.0f, 0.0f, -82.7485f}, 2.8615f},
    {{50.0f, 2.8361f, -74.0200f}, {50.0f, 0.0f, -82.7485f}, 3.4412f},
    {{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669f},
    {{50.0f, -1.0f, 2.0f}, {50.0f, 0.0f, 0.0f}, 2.3669f},
    {{50.0f, 2.49f, -0.001f}, {50.0f, -2.49f, 0.0009f}, 7.1792f},
    {{50.0f, 2.49f, -0.001f}, {50.0f, -2.49f, 0.0011f}, 7.2195f},
    {{50.0f, -0.001f, 2.49f}, {50.0f, 0.0009f, -2.49f}, 4.8045f},
    {{50.0f, -0.001f, 2.49f}, {50.0f, 0.0011f, -2.49f}, 4.7461f},
    {{50.0f, 2.5f, 0.0f}, {50.0f, 0.0f, -2.5f}, 4.3065f},
    {{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492f},
    {{50.0f, 2.5f, 0.0f}, {61.0f, -5.0f, 29.0f}, 22.8977f},
    {{50.0f, 2.5f, 0.0f}, {56.0f, -27.0f, -3.0f}, 31.9030f},
    {{50.0f, 2.5f, 0.0f}, {58.0f, 24.0f, 15.0f}, 19.4535f},
};

TEST(ColourVision, Ciede2000MatchesThePublishedPairs) {
  for (const DifferencePair& pair : kSharmaPairs) {
    EXPECT_NEAR(Ciede2000(pair.first, pair.second), pair.difference, 1e-3f)
        << pair.second.l << ", " << pair.second.a << ", " << pair.second.b;
    EXPECT_NEAR(Ciede2000(pair.second, pair.first), pair.difference, 1e-3f);
  }
}

TEST(ColourVision, LabOfKnownColours) {
  struct Case {
    glm::vec3 srgb;
    Lab lab;
  };
  const Case cases[] = {
      {{1.0f, 1.0f, 1.0f}, {100.0f, 0.0f, 0.0f}},
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {{1.0f, 0.0f, 0.0f}, {53.24f, 80.09f, 67.20f}},
      {{0.0f, 0.0f, 1.0f}, {32.30f, 79.19f, -107.86f}},
      {{0.5f, 0.5f, 0.5f}, {53.39f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    const Lab lab = SrgbToLab(c.srgb);
    EXPECT_NEAR(lab.l, c.lab.l, 0.05f) << c.srgb.r << " " << c.srgb.g << " " << c.srgb.b;
    EXPECT_NEAR(lab.a, c.lab.a, 0.05f);
    EXPECT_NEAR(lab.b, c.lab.b, 0.05f);
  }
}

TEST(ColourVision, SrgbAndLinearLightAreInverses) {
  EXPECT_NEAR(SrgbToLinear(0.5f), 0.2140f, 1e-4f);
  EXPECT_NEAR(SrgbToLinear(0.04f), 0.04f / 12.92f, 1e-6f);
  for (int step = 0; step <= 20; ++step) {
    const float channel = static_cast<float>(step) / 20.0f;
    EXPECT_NEAR(LinearToSrgb(SrgbToLinear(channel)), channel, 1e-5f) << channel;
  }
}

TEST(ColourVision, ContrastRatiosOfKnownPairs) {
  EXPECT_NEAR(ContrastRatio(glm::vec3(1.0f), glm::vec3(0.0f)), 21.0f, 1e-3f);
  EXPECT_NEAR(ContrastRatio(glm::vec3(0.0f), glm::vec3(1.0f)), 21.0f, 1e-3f);
  // #767676 is the darkest grey that reads on white at 4.5 : 1.
  EXPECT_NEAR(ContrastRatio(glm::vec3(118.0f / 255.0f), glm::vec3(1.0f)), 4.54f, 0.01f);
  EXPECT_NEAR(ContrastRatio(glm::vec3(0.3f, 0.6f, 0.2f), glm::vec3(0.3f, 0.6f, 0.2f)), 1.0f, 1e-6f);
}

// Greys and white look the same to everyone; the dichromacies lose the axis they are named for.
TEST(ColourVision, SimulationKeepsGreysAndLosesTheMissingAxis) {
  for (ColourVision vision : kColourVisions) {
    for (float grey : {0.0f, 0.3f, 1.0f}) {
      const glm::vec3 seen = SimulateColourVision(vision, glm::vec3(grey));
      EXPECT_NEAR(seen.r, grey, 2e-3f) << ColourVisionName(vision);
      EXPECT_NEAR(seen.g, grey, 2e-3f) << ColourVisionName(vision);
      EXPECT_NEAR(seen.b, grey, 2e-3f) << ColourVisionName(vision);
    }
  }
  auto apart = [](ColourVision vision, glm::vec3 a, glm::vec3 b) {
    return Ciede2000(SrgbToLab(SimulateColourVision(vision, a)),
                     SrgbToLab(SimulateColourVision(vision, b)));
  };
  // A red and a green of one lightness run together without red or green cones, not without
  // blue ones; a blue and a green of one lightness the other way about.
  const glm::vec3 red{0.75f, 0.45f, 0.2f}, green{0.45f, 0.55f, 0.2f};
  const float seen = Ciede2000(SrgbToLab(red), SrgbToLab(green));
  EXPECT_LT(apart(ColourVision::Protanopia, red, green), seen * 0.4f);
  EXPECT_LT(apart(ColourVision::Deuteranopia, red, green), seen * 0.4f);
  EXPECT_GT(apart(ColourVision::Tritanopia, red, green), seen * 0.6f);
  const glm::vec3 blue{0.3f, 0.55f, 0.75f}, teal{0.3f, 0.6f, 0.4f};
  EXPECT_LT(apart(ColourVision::Tritanopia, blue, teal),
            apart(ColourVision::Deuteranopia, blue, teal));
  // Greyscale keeps lightness alone.
  EXPECT_NEAR(SrgbToLab(SimulateColourVision(ColourVision::Greyscale, red)).l, SrgbToLab(red).l,
              0.1f);
  EXPECT_NEAR(SrgbToLab(SimulateColourVision(ColourVision::Greyscale, red)).a, 0.0f, 0.1f);
}

}  // namespace
}  // namespace tl
