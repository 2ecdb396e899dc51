#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "rules/links.h"

namespace tl::rules {

// Coordinate sums wrap like the 32-bit integers they model, so extreme coordinates stay defined.
inline int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Axial coordinates of an island or tile.
struct BucketCell {
  int32_t q;
  int32_t r;
};

// Entries grouped by axial coordinates, each group walkable from its last entry back to its
// first, so "the later one in the list stays" becomes "the first one found that qualifies".
// Coordinates that span a small box (any real board) index a dense grid; others a hash table.
class CoordinateBuckets {
 public:
  // Groups `count` entries anew, reusing the storage of earlier groupings: `coordinates(i)` gives
  // entry i's (q, r); `included(i)` tells whether it takes part.
  template <typename Coordinates, typename Included>
  void Build(size_t count, Coordinates coordinates, Included included) {
    previous_.assign(count, kEmptySlot);
    heads_.clear();
    slots_.clear();
    dense_ = true;
    qMin_ = 0;
    qMax_ = -1;
    rMin_ = 0;
    rMax_ = -1;
    height_ = 0;
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
      if (!included(i)) continue;
      const BucketCell at = coordinates(i);
      qMin_ = any ? std::min(qMin_, at.q) : at.q;
      qMax_ = any ? std::max(qMax_, at.q) : at.q;
      rMin_ = any ? std::min(rMin_, at.r) : at.r;
      rMax_ = any ? std::max(rMax_, at.r) : at.r;
      any = true;
    }
    if (!any) return;
    height_ = int64_t{rMax_} - rMin_ + 1;
    const int64_t area = (int64_t{qMax_} - qMin_ + 1) * height_;
    dense_ = area <= std::max<int64_t>(kDenseCells, static_cast<int64_t>(count) * 16);
    if (dense_) {
      heads_.assign(static_cast<size_t>(area), kEmptySlot);
    } else {
      const size_t size = std::bit_ceil(std::max<size_t>(8, count * 2));
      mask_ = size - 1;
      slots_.assign(size, Slot{});
    }
    for (size_t i = 0; i < count; ++i) {
      if (!included(i)) continue;
      const BucketCell at = coordinates(i);
      int32_t& head = dense_ ? heads_[DenseCell(at.q, at.r)] : Claim(at.q, at.r);
      previous_[i] = head;
      head = static_cast<int32_t>(i);
    }
  }

  // The last entry in list order at (q, r), or `kEmptySlot`.
  int32_t Last(int32_t q, int32_t r) const {
    if (!dense_) return slots_.empty() ? kEmptySlot : slots_[FindSlot(q, r)].last;
    if (q < qMin_ || q > qMax_ || r < rMin_ || r > rMax_) return kEmptySlot;
    return heads_[DenseCell(q, r)];
  }

  // The entry before `entry` in list order at the same coordinates, or `kEmptySlot`.
  int32_t Previous(int32_t entry) const { return previous_[static_cast<size_t>(entry)]; }

 private:
  // Boxes up to this many cells always take the dense grid.
  static constexpr int64_t kDenseCells = 4096;

  struct Slot {
    int32_t q = 0;
    int32_t r = 0;
    int32_t last = kEmptySlot;
  };

  size_t DenseCell(int32_t q, int32_t r) const {
    return static_cast<size_t>((int64_t{q} - qMin_) * height_ + (int64_t{r} - rMin_));
  }

  size_t Hash(int32_t q, int32_t r) const {
    uint32_t h = static_cast<uint32_t>(q) * 0x9E3779B1u ^ static_cast<uint32_t>(r) * 0x85EBCA77u;
    h ^= h >> 15;
    return h & mask_;
  }

  // The slot holding (q, r), or the empty slot where it would go; the table is never full.
  size_t FindSlot(int32_t q, int32_t r) const {
    size_t i = Hash(q, r);
    while (slots_[i].last != kEmptySlot && (slots_[i].q != q || slots_[i].r != r)) {
      i = (i + 1) & mask_;
    }
    return i;
  }

  // The head of the group at (q, r), making the group when it is new.
  int32_t& Claim(int32_t q, int32_t r) {
    Slot& slot = slots_[FindSlot(q, r)];
    slot.q = q;
    slot.r = r;
    return slot.last;
  }

  std::vector<int32_t> previous_;
  bool dense_ = true;
  int32_t qMin_ = 0;
  int32_t qMax_ = -1;
  int32_t rMin_ = 0;
  int32_t rMax_ = -1;
  int64_t height_ = 0;
  std::vector<int32_t> heads_;
  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

}  // namespace tl::rules
