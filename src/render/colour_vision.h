#pragma once

#include <glm/glm.hpp>

namespace tl {

// One sRGB channel (0..1) in linear light.
float SrgbToLinear(float channel);
// One linear-light channel (0..1) as sRGB.
float LinearToSrgb(float channel);
// An sRGB colour in linear light, channel by channel.
glm::vec3 SrgbToLinear(const glm::vec3& srgb);
// A linear-light colour as sRGB, channel by channel, each kept within 0..1.
glm::vec3 LinearToSrgb(const glm::vec3& linear);

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
float RelativeLuminance(const glm::vec3& srgb);
// The contrast ratio of two sRGB colours, 1 (the same) to 21 (black and white), whichever is
// lighter.
float ContrastRatio(const glm::vec3& a, const glm::vec3& b);

// The ways of seeing colour a picture is checked for: the three dichromacies at full severity,
// and no colour at all.
enum class ColourVision { Protanopia, Deuteranopia, Tritanopia, Greyscale };
// Every way of seeing colour there is to check.
inline constexpr ColourVision kColourVisions[] = {
    ColourVision::Protanopia, ColourVision::Deuteranopia, ColourVision::Tritanopia,
    ColourVision::Greyscale};
// A name for messages: "protanopia", ..., "greyscale".
const char* ColourVisionName(ColourVision vision);
// How an sRGB colour looks with `vision`, as sRGB: the dichromacies by the physiological model's
// matrices (full severity) applied in linear light, greyscale as the colour's relative luminance.
glm::vec3 SimulateColourVision(ColourVision vision, const glm::vec3& srgb);

// A CIELAB colour (D65 white): lightness 0..100 and the a and b axes.
struct Lab {
  float l = 0.0f;
  float a = 0.0f;
  float b = 0.0f;
};
// An sRGB colour in CIELAB under the D65 white.
Lab SrgbToLab(const glm::vec3& srgb);
// The CIEDE2000 colour difference of two CIELAB colours (all weights 1); about 1 is a difference
// just seen, 10 one seen at a glance.
float Ciede2000(const Lab& first, const Lab& second);

}  // namespace tl
