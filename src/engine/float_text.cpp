#include "engine/float_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tl {
namespace {

// A float has at most 9 significant decimal digits that matter.
constexpr int kMostDigits = 9;

// The digits (without a point) and the decimal exponent of the first digit of `value`, a finite
// positive float, rounded to `count` significant digits.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits RoundedDigits(float value, int count) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
  Digits result;
  const char* c = text;
  for (; *c && *c != 'e'; ++c)
    if (*c != '.') result.digits += *c;
  result.exponent = std::atoi(c + 1);
  return result;
}

// The digits `mantissa` times ten to the `scale` as `Digits`.
Digits FromMantissa(uint64_t mantissa, int scale) {
  Digits d{std::to_string(mantissa), 0};
  d.exponent = scale + static_cast<int>(d.digits.size()) - 1;
  return d;
}

// Whether `mantissa` times ten to the `scale` reads back as `value`.
bool ReadsBackAs(uint64_t mantissa, int scale, float value) {
  std::string text = std::to_string(mantissa) + "e" + std::to_string(scale);
  return std::strtof(text.c_str(), nullptr) == value;
}

// The fewest significant digits of `value` (finite, positive) that read back as it, the nearest
// such when there are several, trailing zeros dropped. The nearest decimal of a length misses
// now and then where its neighbour in the last digit still reads back, so both are tried.
Digits ShortestDigits(float value) {
  Digits best;
  for (int count = 1; count <= kMostDigits; ++count) {
    best = RoundedDigits(value, count);
    const uint64_t mantissa = std::stoull(best.digits);
    const int scale = best.exponent - count + 1;
    std::vector<uint64_t> candidates = {mantissa, mantissa + 1};
    if (mantissa > 1) candidates.push_back(mantissa - 1);
    bool found = false;
    for (uint64_t candidate : candidates) {
      if (!ReadsBackAs(candidate, scale, value)) continue;
      best = FromMantissa(candidate, scale);
      found = true;
      break;
    }
    if (found) break;
  }
  while (best.digits.size() > 1 && best.digits.back() == '0') best.digits.pop_back();
  return best;
}

// The plain form; a whole number is written with all its digits, as the library does.
std::string PlainForm(const Digits& d, float value) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0)
    return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
  if (d.exponent + 1 >= count) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
  }
  return d.digits.substr(0, static_cast<size_t>(d.exponent + 1)) + "." +
         d.digits.substr(static_cast<size_t>(d.exponent + 1));
}

std::string ExponentForm(const Digits& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                std::abs(d.exponent));
  return text + exponent;
}

}  // namespace

std::string ShortestFloatText(float value) {
  if (std::isnan(value)) return "nan";
  std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0.0f) return sign + "0";
  Digits digits = ShortestDigits(std::fabs(value));
  std::string plain = PlainForm(digits, std::fabs(value));
  std::string exponent = ExponentForm(digits);
  return sign + (plain.size() <= exponent.size() ? plain : exponent);
}

}  // namespace tl
