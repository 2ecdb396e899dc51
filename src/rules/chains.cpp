#include "rules/chains.h"

#include <cstdint>

namespace tl::rules {
// Records that `start` reaches `island` and queues its links when that is news.
inline void ChainFinder::Offer(int32_t island, int32_t start) {
  Labels& labels = labels_[static_cast<size_t>(island)];
  if (labels.first == start || labels.second == start) return;
  if (labels.first == kEmptySlot) {
    labels.first = start;
  } else if (labels.second == kEmptySlot) {
    labels.second = start;
  } else {
    return;
  }
  pending_.push_back({island, start});
}

// One chain search over all its starts at once. An island is flagged when some start other
// than itself reaches it, so each island keeps up to two distinct start labels that reach it:
// two labels always include one that is not the island itself, and a third could not change
// that answer. Each island takes at most two labels, so a search is linear in the links.
// Calls `flag(i)` for every island that passes and is reached by a start other than itself.
template <typename Flag>
void ChainFinder::Run(std::span<const IslandLinks> links, Flag flag) {
  const size_t count = links.size();
  labels_.assign(count, Labels{});
  pending_.clear();
  for (size_t i = 0; i < count; ++i) {
    if (starts_[i]) Offer(static_cast<int32_t>(i), static_cast<int32_t>(i));
  }
  if (pending_.empty()) return;
  for (size_t next = 0; next < pending_.size(); ++next) {
    const auto [island, start] = pending_[next];
    for (int32_t n : links[static_cast<size_t>(island)].neighbourIslands) {
      if (n != kEmptySlot && passes_[static_cast<size_t>(n)]) Offer(n, start);
    }
  }
  for (size_t i = 0; i < count; ++i) {
    const auto self = static_cast<int32_t>(i);
    const Labels& labels = labels_[i];
    const bool byOther = (labels.first != kEmptySlot && labels.first != self) ||
                         (labels.second != kEmptySlot && labels.second != self);
    if (passes_[i] && byOther) flag(i);
  }
}

// With mutual links the islands that pass the test fall into groups joined through one another,
// and a start reaches exactly its own group (when it passes) and the groups beside it. So a
// passing island is flagged when its group has a start in or beside it other than itself, and
// up to two distinct starts per group tell that, as in `Run`.
template <typename Flag>
void ChainFinder::RunMutual(std::span<const IslandLinks> links, Flag flag) {
  const size_t count = links.size();
  group_.assign(count, -1);
  groupStarts_.clear();
  groupStarts_.reserve(count);
  // Groups are found on first touch by a start: a group no start touches flags nothing, so on
  // boards in play most passing islands are never grouped.
  const auto groupOf = [&](size_t first) {
    if (group_[first] >= 0) return group_[first];
    const auto id = static_cast<int32_t>(groupStarts_.size());
    groupStarts_.push_back(Labels{});
    toGroup_.clear();
    toGroup_.push_back(static_cast<int32_t>(first));
    group_[first] = id;
    while (!toGroup_.empty()) {
      const auto at = static_cast<size_t>(toGroup_.back());
      toGroup_.pop_back();
      for (int32_t n : links[at].neighbourIslands) {
        if (n == kEmptySlot || !passes_[static_cast<size_t>(n)] ||
            group_[static_cast<size_t>(n)] >= 0)
          continue;
        group_[static_cast<size_t>(n)] = id;
        toGroup_.push_back(n);
      }
    }
    return id;
  };
  const auto touch = [&](int32_t group, int32_t start) {
    Labels& labels = groupStarts_[static_cast<size_t>(group)];
    if (labels.first == start || labels.second == start) return;
    if (labels.first == kEmptySlot) {
      labels.first = start;
    } else if (labels.second == kEmptySlot) {
      labels.second = start;
    }
  };
  for (size_t s = 0; s < count; ++s) {
    if (!starts_[s]) continue;
    const auto start = static_cast<int32_t>(s);
    if (passes_[s]) touch(groupOf(s), start);
    for (int32_t n : links[s].neighbourIslands) {
      if (n != kEmptySlot && passes_[static_cast<size_t>(n)])
        touch(groupOf(static_cast<size_t>(n)), start);
    }
  }
  for (size_t i = 0; i < count; ++i) {
    if (group_[i] < 0) continue;
    const auto self = static_cast<int32_t>(i);
    const Labels& labels = groupStarts_[static_cast<size_t>(group_[i])];
    if ((labels.first != kEmptySlot && labels.first != self) ||
        (labels.second != kEmptySlot && labels.second != self))
      flag(i);
  }
}

std::vector<IslandChains> FindChains(const BoardSnapshot& board,
                                     std::span<const IslandLinks> links) {
  std::vector<IslandChains> chains;
  ChainFinder().Find(board, links, chains);
  return chains;
}

void ChainFinder::Find(const BoardSnapshot& board, std::span<const IslandLinks> links,
                       std::vector<IslandChains>& chains, bool mutual) {
  const std::vector<SnapshotIsland>& islands = board.islands;
  const size_t count = islands.size();
  chains.assign(count, IslandChains{});
  starts_.resize(count);
  passes_.resize(count);
  pending_.reserve(count * 2);
  std::vector<uint8_t>& starts = starts_;
  std::vector<uint8_t>& passes = passes_;
  const auto search = [&](auto flag) {
    if (mutual) {
      RunMutual(links, flag);
    } else {
      Run(links, flag);
    }
  };
  const auto is = [&](size_t i, IslandType type) { return islands[i].type == type; };

  // Every mountain is fed; rivers and mountains carry the feed on.
  for (size_t i = 0; i < count; ++i) {
    chains[i].isMountainConnected = is(i, IslandType::Mountain);
    starts[i] = is(i, IslandType::Mountain);
    passes[i] = is(i, IslandType::Mountain) || is(i, IslandType::River);
  }
  search([&](size_t i) { chains[i].isMountainConnected = true; });

  for (size_t i = 0; i < count; ++i) {
    const bool fedRiver = is(i, IslandType::River) && chains[i].isMountainConnected;
    starts[i] = fedRiver;
    passes[i] = fedRiver || is(i, IslandType::Forest);
  }
  search([&](size_t i) { chains[i].isRiverConnected = true; });

  for (size_t i = 0; i < count; ++i) {
    starts[i] = islands[i].isWorkshop || is(i, IslandType::City);
    passes[i] = islands[i].isPath || islands[i].isBridge;
  }
  search([&](size_t i) { chains[i].isWorkShopConnected = true; });

  // Same starts as the road chain.
  for (size_t i = 0; i < count; ++i) {
    passes[i] =
        (is(i, IslandType::Path) && chains[i].isWorkShopConnected) || is(i, IslandType::Village);
  }
  search([&](size_t i) { chains[i].isVillageConnected = true; });
}

}  // namespace tl::rules
