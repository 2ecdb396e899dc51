/*
 * Implements the cube coordinate's derived y, text key, comparison and hash.
 */
#include "board/cube_index.h"

namespace tl {

// With x = 1 and z = 0, y becomes -1.
CubeIndex::CubeIndex(int32_t x, int32_t z) : x(x), y(WrapSub(WrapSub(0, x), z)), z(z) {}

std::string CubeIndex::ToString() const {
  return "[" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "]";
}

bool CubeIndex::Equals(const std::optional<CubeIndex>& other) const {
  return other.has_value() && *this == *other;
}

// The sum is unsigned so that overflow wraps. Indices that differ only in z share a hash and are
// told apart by operator==.
int32_t CubeIndex::GetHashCode() const {
  const uint32_t ux = static_cast<uint32_t>(x);
  // `x >> 2` on the signed value is an arithmetic shift, keeping the sign.
  const uint32_t mixed =
      static_cast<uint32_t>(y) + 663608960u + (ux << 6) + static_cast<uint32_t>(x >> 2);
  return static_cast<int32_t>(ux ^ mixed);
}

CubeIndex operator+(const CubeIndex& a, const CubeIndex& b) {
  return CubeIndex(WrapAdd(a.x, b.x), WrapAdd(a.y, b.y), WrapAdd(a.z, b.z));
}

}  // namespace tl
