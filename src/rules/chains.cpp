#include "rules/chains.h"

#include <cstdint>

namespace tl::rules {
namespace {

// One chain search over all its starts at once. An island is flagged when some start other
// than itself reaches it, so each island keeps up to two distinct start labels that reach it:
// two labels always include one that is not the island itself, and a third could not change
// that answer. Each island takes at most two labels, so a search is linear in the links.
class JoinedSearch {
 public:
  explicit JoinedSearch(size_t count)
      : first_(count), second_(count), starts_(count), passes_(count) {
    pending_.reserve(count * 2);
  }

  // Start and test flags of island i, to be filled before `Run`.
  std::vector<uint8_t>& Starts() { return starts_; }
  std::vector<uint8_t>& Passes() { return passes_; }

  // Calls `flag(i)` for every island that passes and is reached by a start other than itself.
  template <typename Flag>
  void Run(std::span<const IslandLinks> links, Flag flag) {
    const size_t count = links.size();
    first_.assign(count, kEmptySlot);
    second_.assign(count, kEmptySlot);
    pending_.clear();
    for (size_t i = 0; i < count; ++i) {
      if (starts_[i]) Offer(static_cast<int32_t>(i), static_cast<int32_t>(i));
    }
    for (size_t next = 0; next < pending_.size(); ++next) {
      const auto [island, start] = pending_[next];
      for (int32_t n : links[static_cast<size_t>(island)].neighbourIslands) {
        if (n != kEmptySlot && passes_[static_cast<size_t>(n)]) Offer(n, start);
      }
    }
    for (size_t i = 0; i < count; ++i) {
      const auto self = static_cast<int32_t>(i);
      const bool byOther = (first_[i] != kEmptySlot && first_[i] != self) ||
                           (second_[i] != kEmptySlot && second_[i] != self);
      if (passes_[i] && byOther) flag(i);
    }
  }

 private:
  // Records that `start` reaches `island` and queues its links when that is news.
  void Offer(int32_t island, int32_t start) {
    const auto i = static_cast<size_t>(island);
    if (first_[i] == start || second_[i] == start) return;
    if (first_[i] == kEmptySlot) {
      first_[i] = start;
    } else if (second_[i] == kEmptySlot) {
      second_[i] = start;
    } else {
      return;
    }
    pending_.push_back({island, start});
  }

  struct Reach {
    int32_t island;
    int32_t start;
  };

  std::vector<int32_t> first_;
  std::vector<int32_t> second_;
  std::vector<uint8_t> starts_;
  std::vector<uint8_t> passes_;
  std::vector<Reach> pending_;
};

}  // namespace

std::vector<IslandChains> FindChains(const BoardSnapshot& board,
                                     std::span<const IslandLinks> links) {
  const std::vector<SnapshotIsland>& islands = board.islands;
  const size_t count = islands.size();
  std::vector<IslandChains> chains(count);
  JoinedSearch search(count);
  std::vector<uint8_t>& starts = search.Starts();
  std::vector<uint8_t>& passes = search.Passes();
  const auto is = [&](size_t i, IslandType type) { return islands[i].type == type; };

  // Every mountain is fed; rivers and mountains carry the feed on.
  for (size_t i = 0; i < count; ++i) {
    chains[i].isMountainConnected = is(i, IslandType::Mountain);
    starts[i] = is(i, IslandType::Mountain);
    passes[i] = is(i, IslandType::Mountain) || is(i, IslandType::River);
  }
  search.Run(links, [&](size_t i) { chains[i].isMountainConnected = true; });

  for (size_t i = 0; i < count; ++i) {
    const bool fedRiver = is(i, IslandType::River) && chains[i].isMountainConnected;
    starts[i] = fedRiver;
    passes[i] = fedRiver || is(i, IslandType::Forest);
  }
  search.Run(links, [&](size_t i) { chains[i].isRiverConnected = true; });

  for (size_t i = 0; i < count; ++i) {
    starts[i] = islands[i].isWorkshop || is(i, IslandType::City);
    passes[i] = islands[i].isPath || islands[i].isBridge;
  }
  search.Run(links, [&](size_t i) { chains[i].isWorkShopConnected = true; });

  // Same starts as the road chain.
  for (size_t i = 0; i < count; ++i) {
    passes[i] =
        (is(i, IslandType::Path) && chains[i].isWorkShopConnected) || is(i, IslandType::Village);
  }
  search.Run(links, [&](size_t i) { chains[i].isVillageConnected = true; });
  return chains;
}

}  // namespace tl::rules
