#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tl {

// Cube coordinates of a hex cell. For board cells x is the axial column q, y the axial row r and
// z = -q - r; the three-value constructor keeps whatever it is given.
struct CubeIndex {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;

  // The origin (0, 0, 0).
  CubeIndex() = default;
  // Stores the three values unchanged.
  CubeIndex(int32_t x, int32_t y, int32_t z) : x(x), y(y), z(z) {}
  // Stores x and z and sets y = -x - z (wrapping 32-bit arithmetic).
  CubeIndex(int32_t x, int32_t z);

  // The tile key: "[x,y,z]" in plain decimal, e.g. "[1,-1,0]".
  std::string ToString() const;
  // True when x, y and z are each equal; false when `other` holds no value.
  bool Equals(const std::optional<CubeIndex>& other) const;
  // x XOR (y + 663608960 + (x << 6) + (x >> 2)) in wrapping 32-bit arithmetic; z takes no part.
  int32_t GetHashCode() const;

  bool operator==(const CubeIndex& other) const = default;
};

// Component-by-component sum, wrapping on overflow.
CubeIndex operator+(const CubeIndex& a, const CubeIndex& b);

// 32-bit two's-complement sum, difference and negation without undefined overflow.
inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace tl

// Lets a CubeIndex key an unordered container, using its own hash.
template <>
struct std::hash<tl::CubeIndex> {
  size_t operator()(const tl::CubeIndex& index) const noexcept {
    return static_cast<size_t>(static_cast<uint32_t>(index.GetHashCode()));
  }
};
