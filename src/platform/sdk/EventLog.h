#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdk {

enum class EventKind { Analytics, Engine, Attribution };

[[nodiscard]] std::string_view EventKindName(EventKind kind);  // "analytics", "engine", "attribution"

struct LoggedEvent {
  double time = 0.0;  // real seconds since the run started
  EventKind kind = EventKind::Analytics;
  std::string name;                       // empty for attribution events
  std::string token;                      // attribution events only
  std::map<std::string, int> parameters;  // "Times" for analytics, the values of engine events

  bool operator==(const LoggedEvent&) const = default;
};

// Where analytics and attribution events end up: kept in memory for tests and scenarios, and
// appended as JSON lines to analytics.jsonl in the data folder. The engine flushes at the end of
// every frame with one write(), so a crash in a later frame never loses what an earlier one sent.
class EventLog {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";

  explicit EventLog(const std::filesystem::path& folder = {});  // no folder: memory only
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  ~EventLog();  // flushes what is left

  void Add(EventKind kind, std::string_view name, std::string_view token = {},
           std::map<std::string, int> parameters = {});

  void AdvanceTime(double realSeconds);
  void SetTime(double seconds) { now = seconds; }
  [[nodiscard]] double Time() const { return now; }

  [[nodiscard]] const std::vector<LoggedEvent>& Events() const { return events; }
  void Clear() { events.clear(); }  // the file keeps its lines

  // Writes the lines added since the last flush. False when they could not be written; they are
  // kept and tried again at the next flush.
  bool Flush();
  [[nodiscard]] const std::optional<std::filesystem::path>& FilePath() const { return path; }

  [[nodiscard]] static std::string ToJsonLine(const LoggedEvent& event);
  [[nodiscard]] static std::optional<LoggedEvent> ParseJsonLine(std::string_view line);
  // Every well-formed line of a log file, in order.
  [[nodiscard]] static std::vector<LoggedEvent> ReadFile(const std::filesystem::path& file);

 private:
  bool Open();

  std::optional<std::filesystem::path> path;
  int fd = -1;
  bool failing = false;  // the last flush failed and was logged
  double now = 0.0;
  std::vector<LoggedEvent> events;
  std::string pending;
};

}  // namespace platform::sdk
