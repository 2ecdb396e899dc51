#include "render/colour_vision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tl {
namespace {

// The dichromacies at severity 1 of the physiological model (Machado, Oliveira and Fernandes,
// 2009), for linear RGB; glm's matrices are column-major, so each is written transposed.
const glm::mat3 kProtanopia = glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f,  //
                                                       0.114503f, 0.786281f, 0.099216f,   //
                                                       -0.003882f, -0.048116f, 1.051998f));
const glm::mat3 kDeuteranopia = glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f,  //
                                                         0.280085f, 0.672501f, 0.047413f,   //
                                                         -0.011820f, 0.042940f, 0.968881f));
const glm::mat3 kTritanopia = glm::transpose(glm::mat3(1.255528f, -0.076749f, -0.178779f,  //
                                                       -0.078411f, 0.930809f, 0.147602f,   //
                                                       0.004733f, 0.691367f, 0.303900f));

// The D65 white in XYZ, and linear sRGB to XYZ.
constexpr glm::vec3 kWhite{0.95047f, 1.0f, 1.08883f};
const glm::mat3 kRgbToXyz = glm::transpose(glm::mat3(0.4124564f, 0.3575761f, 0.1804375f,  //
                                                     0.2126729f, 0.7151522f, 0.0721750f,  //
                                                     0.0193339f, 0.1191920f, 0.9503041f));

float LabCurve(float t) {
  constexpr float kDelta = 6.0f / 29.0f;
  return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3.0f * kDelta * kDelta) + 4.0f / 29.0f;
}

double Degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// The hue angle in degrees, 0 to 360, of a point of the a-b plane (0 at the grey axis).
double HueAngle(double b, double a) {
  if (a == 0.0 && b == 0.0) return 0.0;
  const double h = Degrees(std::atan2(b, a));
  return h < 0.0 ? h + 360.0 : h;
}

}  // namespace

float SrgbToLinear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float channel) {
  channel = std::clamp(channel, 0.0f, 1.0f);
  return channel <= 0.0031308f ? channel * 12.92f
                               : 1.055f * std::pow(channel, 1.0f / 2.4f) - 0.055f;
}

glm::vec3 SrgbToLinear(const glm::vec3& srgb) {
  return {SrgbToLinear(srgb.r), SrgbToLinear(srgb.g), SrgbToLinear(srgb.b)};
}

glm::vec3 LinearToSrgb(const glm::vec3& linear) {
  return {LinearToSrgb(linear.r), LinearToSrgb(linear.g), LinearToSrgb(linear.b)};
}

float RelativeLuminance(const glm::vec3& srgb) {
  return glm::dot(SrgbToLinear(srgb), glm::vec3(0.2126f, 0.7152f, 0.0722f));
}

float ContrastRatio(const glm::vec3& a, const glm::vec3& b) {
  const float la = RelativeLuminance(a);
  const float lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

const char* ColourVisionName(ColourVision vision) {
  switch (vision) {
    case ColourVision::Protanopia:
      return "protanopia";
    case ColourVision::Deuteranopia:
      return "deuteranopia";
    case ColourVision::Tritanopia:
      return "tritanopia";
    case ColourVision::Greyscale:
      return "greyscale";
  }
  return "";
}

glm::vec3 SimulateColourVision(ColourVision vision, const glm::vec3& srgb) {
  const glm::vec3 linear = SrgbToLinear(srgb);
  switch (vision) {
    case ColourVision::Protanopia:
      return LinearToSrgb(kProtanopia * linear);
    case ColourVision::Deuteranopia:
      return LinearToSrgb(kDeuteranopia * linear);
    case ColourVision::Tritanopia:
      return LinearToSrgb(kTritanopia * linear);
    case ColourVision::Greyscale:
      return LinearToSrgb(glm::vec3(RelativeLuminance(srgb)));
  }
  return srgb;
}

Lab SrgbToLab(const glm::vec3& srgb) {
  const glm::vec3 xyz = kRgbToXyz * SrgbToLinear(srgb) / kWhite;
  const float fx = LabCurve(xyz.x);
  const float fy = LabCurve(xyz.y);
  const float fz = LabCurve(xyz.z);
  return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

float Ciede2000(const Lab& first, const Lab& second) {
  const double l1 = first.l, a1 = first.a, b1 = first.b;
  const double l2 = second.l, a2 = second.a, b2 = second.b;
  const double pow25To7 = std::pow(25.0, 7.0);
  // The a axis stretched by how grey the pair is on average.
  const double meanChroma = 0.5 * (std::hypot(a1, b1) + std::hypot(a2, b2));
  const double chroma7 = std::pow(meanChroma, 7.0);
  const double g = 0.5 * (1.0 - std::sqrt(chroma7 / (chroma7 + pow25To7)));
  const double a1p = (1.0 + g) * a1;
  const double a2p = (1.0 + g) * a2;
  const double c1p = std::hypot(a1p, b1);
  const double c2p = std::hypot(a2p, b2);
  const double h1p = HueAngle(b1, a1p);
  const double h2p = HueAngle(b2, a2p);

  const double deltaL = l2 - l1;
  const double deltaC = c2p - c1p;
  double deltaH = 0.0;
  if (c1p * c2p != 0.0) {
    deltaH = h2p - h1p;
    if (deltaH > 180.0)
      deltaH -= 360.0;
    else if (deltaH < -180.0)
      deltaH += 360.0;
  }
  const double deltaBigH = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(deltaH) / 2.0);

  const double meanL = 0.5 * (l1 + l2);
  const double meanC = 0.5 * (c1p + c2p);
  double meanH = h1p + h2p;
  if (c1p * c2p != 0.0) {
    if (std::abs(h1p - h2p) <= 180.0)
      meanH *= 0.5;
    else
      meanH = meanH < 360.0 ? 0.5 * (meanH + 360.0) : 0.5 * (meanH - 360.0);
  }
  const double t =
      1.0 - 0.17 * std::cos(Radians(meanH - 30.0)) + 0.24 * std::cos(Radians(2.0 * meanH)) +
      0.32 * std::cos(Radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(Radians(4.0 * meanH - 63.0));
  const double deltaTheta = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
  const double meanC7 = std::pow(meanC, 7.0);
  const double rc = 2.0 * std::sqrt(meanC7 / (meanC7 + pow25To7));
  const double lShift = (meanL - 50.0) * (meanL - 50.0);
  const double sl = 1.0 + 0.015 * lShift / std::sqrt(20.0 + lShift);
  const double sc = 1.0 + 0.045 * meanC;
  const double sh = 1.0 + 0.015 * meanC * t;
  const double rt = -std::sin(Radians(2.0 * deltaTheta)) * rc;
  const double termL = deltaL / sl;
  const double termC = deltaC / sc;
  const double termH = deltaBigH / sh;
  return static_cast<float>(
      std::sqrt(termL * termL + termC * termC + termH * termH + rt * termC * termH));
}

}  // namespace tl
