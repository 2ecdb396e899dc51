#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tl {

// Receives one human-readable warning line; an empty callback drops warnings.
using WarningCallback = std::function<void(const std::string&)>;

// Name of the analytics file inside the data folder.
inline constexpr std::string_view kAnalyticsFileName = "analytics.jsonl";

// One property of an analytics event: a text, a whole number or a flag.
using AnalyticsValue = std::variant<std::string, int, bool>;

// Something that happened in the game, with named properties in the order they were given.
struct AnalyticsEvent {
  std::string name;
  std::vector<std::pair<std::string, AnalyticsValue>> fields;
  bool operator==(const AnalyticsEvent&) const = default;
};

// The event sent when a level starts: its index as decimal text.
AnalyticsEvent GameStartedEvent(int levelNb);
// The event sent when a level ends: whether it was completed, the score, its index as text.
AnalyticsEvent GameFinishedEvent(bool completed, int score, int levelNb);

// The event as one compact JSON object: {"event":name, then each property in order}.
std::string ToJson(const AnalyticsEvent& event);

// Where the game reports its analytics events. Sending never fails the game.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // Records one event.
  virtual void Send(const AnalyticsEvent& event) = 0;
};

// Keeps every event in memory, in the order sent; for tests and the headless commands.
class MemoryAnalytics : public AnalyticsSink {
 public:
  void Send(const AnalyticsEvent& event) override { events_.push_back(event); }
  // The events sent so far, oldest first.
  const std::vector<AnalyticsEvent>& events() const { return events_; }

 private:
  std::vector<AnalyticsEvent> events_;
};

// The largest analytics file kept: an event that would take it past this first drops the oldest
// half of it.
inline constexpr size_t kMaxAnalyticsBytes = 1 << 20;

// Appends each event as one JSON line to a file, making its folder when missing; a last line
// without its line break is ended first. The file is opened for each event, so several sinks can
// share it; links are followed to a regular file, and anything else there (a pipe, a device) is
// written to never. An event that would take the file past kMaxAnalyticsBytes first cuts it to
// its newest whole lines within half of that. The first failed write gives one warning; later
// failures are silent.
class JsonLinesAnalytics : public AnalyticsSink {
 public:
  JsonLinesAnalytics(std::filesystem::path file, WarningCallback warn);
  void Send(const AnalyticsEvent& event) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  // Appends `line` to the file; "" on success, else why it failed.
  std::string Append(std::string line);

  std::filesystem::path file_;
  WarningCallback warn_;
  bool warned_ = false;
};

}  // namespace tl
