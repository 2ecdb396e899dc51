#pragma once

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

// Appends each event as one JSON line to a file, making its folder when missing. The file is
// opened for each event, so several sinks can share it; links are followed to a regular file, and
// anything else there (a pipe, a device) is written to never. The first failed write gives one
// warning; later failures are silent.
class JsonLinesAnalytics : public AnalyticsSink {
 public:
  JsonLinesAnalytics(std::filesystem::path file, WarningCallback warn);
  void Send(const AnalyticsEvent& event) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  WarningCallback warn_;
  bool warned_ = false;
};

}  // namespace tl
