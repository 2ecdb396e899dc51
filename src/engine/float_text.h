#pragma once

#include <string>

namespace tl {

// The shortest decimal text that reads back as exactly `value`, in the form `std::to_chars` gives
// a float ("5", "2.5", "-0.8660254", "1e+20"): the fewest digits, the plain or the exponent form,
// whichever is shorter (plain on a tie). "inf", "-inf" and "nan" for values that are not finite.
// Written by hand because not every standard library the game is built with has float to_chars.
std::string ShortestFloatText(float value);

}  // namespace tl
