/*
 * Records events in memory and, when a folder was given, as JSON lines on disk. Add stamps an
 * event with the current time and queues its line in a buffer; Flush opens the file when first
 * needed and writes the buffer out. Bytes leave the buffer only once written, so a failed flush is
 * retried by the next one. The parser reads the same line format back and rejects what does not
 * fit it.
 */
#include "platform/sdk/EventLog.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace platform::sdk {
namespace {
using nlohmann::json;
using platform::core::Log;

// Searches through EventKindName, so both directions share one spelling. A new kind must also join
// this list, or its lines are rejected when read back.
std::optional<EventKind> KindFromName(std::string_view name) {
  for (EventKind kind : {EventKind::Analytics, EventKind::Engine, EventKind::Attribution})
    if (EventKindName(kind) == name) return kind;
  return std::nullopt;
}
}  // namespace

std::string_view EventKindName(EventKind kind) {
  switch (kind) {
    case EventKind::Analytics:
      return "analytics";
    case EventKind::Engine:
      return "engine";
    case EventKind::Attribution:
      return "attribution";
  }
  // Reached only by a value outside the enumerators.
  return "analytics";
}

EventLog::EventLog(const std::filesystem::path& folder) {
  if (!folder.empty()) path = folder / kFileName;
}

EventLog::~EventLog() {
  // Flush must come first, as it may still open the file or write to it.
  Flush();
  if (fd >= 0) ::close(fd);
}

void EventLog::Add(EventKind kind, std::string_view name, std::string_view token,
                   std::map<std::string, int> parameters) {
  LoggedEvent event{now, kind, std::string(name), std::string(token), std::move(parameters)};
  // Without a path nothing is queued. Flush relies on this: an empty buffer returns before Open
  // would dereference the missing path.
  if (path) {
    pending += ToJsonLine(event);
    pending += '\n';
  }
  events.push_back(std::move(event));
}

void EventLog::AdvanceTime(double realSeconds) {
  // NaN, infinite, zero and negative steps are ignored, so one bad frame time cannot spoil the
  // clock or turn it back.
  if (std::isfinite(realSeconds) && realSeconds > 0.0) now += realSeconds;
}

// Called only with lines waiting, so a run that logs nothing creates no file. After a failure fd
// stays -1 and the next flush tries again.
bool EventLog::Open() {
  if (fd >= 0) return true;
  std::string why;
  if (!core::PrepareDataFolder(path->parent_path(), why)) return false;  // errno says why
  // O_APPEND puts each write at the end of the file, keeping the lines of earlier runs.
  fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  return fd >= 0;
}

bool EventLog::Flush() {
  if (pending.empty()) return true;
  if (!Open()) {
    // Only the first failure in a row is logged; a successful write rearms the message.
    if (!failing)
      Log::Error(fmt::format("Analytics log {} cannot be opened: {}", path->string(),
                             std::error_code(errno, std::generic_category()).message()));
    failing = true;
    return false;
  }
  // One write() for the whole frame; the loop only continues after a short write.
  std::size_t done = 0;
  while (done < pending.size()) {
    const ssize_t n = ::write(fd, pending.data() + done, pending.size() - done);
    // Interrupted before any byte was written, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (!failing)
        Log::Error(fmt::format("Analytics log {} cannot be written: {}", path->string(),
                               std::error_code(errno, std::generic_category()).message()));
      failing = true;
      // Drops the part already on disk, so the retry continues mid-line instead of repeating it.
      // With 100 bytes queued and 60 written, the last 40 stay.
      pending.erase(0, done);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  pending.clear();
  failing = false;
  return true;
}

namespace {
// A JSON string; bytes that are not UTF-8 become U+FFFD, so a line is always valid JSON.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          if (c < 0x20)
            fmt::format_to(std::back_inserter(out), "\\u{:04x}", c);
          else
            out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    // A length of zero means no valid sequence starts here. Only one byte is then replaced, so
    // valid text right after it survives.
    if (const std::size_t n = platform::core::Utf8At(text.substr(i)).length) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  out += '"';
}
}  // namespace

// Written by hand: this runs for every event the game sends, and a generic JSON document per line
// costs several times more than the event itself.
std::string EventLog::ToJsonLine(const LoggedEvent& event) {
  std::string out;
  out.reserve(96);
  out += "{\"time\":";
  // JSON has no NaN or infinity, so such a time is written as 0.
  fmt::format_to(std::back_inserter(out), "{}", std::isfinite(event.time) ? event.time : 0.0);
  out += ",\"kind\":";
  AppendJsonString(out, EventKindName(event.kind));
  out += ",\"name\":";
  AppendJsonString(out, event.name);
  out += ",\"token\":";
  AppendJsonString(out, event.token);
  // The key is left out when there are no parameters; ParseJsonLine accepts its absence as an
  // empty map.
  if (!event.parameters.empty()) {
    out += ",\"params\":{";
    bool first = true;
    for (const auto& [key, value] : event.parameters) {
      if (!first) out += ',';
      first = false;
      AppendJsonString(out, key);
      fmt::format_to(std::back_inserter(out), ":{}", value);
    }
    out += '}';
  }
  out += '}';
  return out;
}

std::optional<LoggedEvent> EventLog::ParseJsonLine(std::string_view text) {
  // The last argument turns exceptions off: malformed text yields a discarded value, which fails
  // the object check.
  const json line = json::parse(text.begin(), text.end(), nullptr, false);
  if (!line.is_object()) return std::nullopt;
  const auto field = [&](const char* key) -> const json* {
    const auto it = line.find(key);
    return it == line.end() ? nullptr : &*it;
  };
  const json* time = field("time");
  const json* kindName = field("kind");
  const json* name = field("name");
  const json* token = field("token");
  if (!time || !time->is_number() || !kindName || !kindName->is_string() || !name || !name->is_string() ||
      !token || !token->is_string())
    return std::nullopt;
  const auto kind = KindFromName(kindName->get_ref<const std::string&>());
  if (!kind) return std::nullopt;
  LoggedEvent event{time->get<double>(), *kind, name->get<std::string>(), token->get<std::string>(), {}};
  if (const json* params = field("params")) {
    if (!params->is_object()) return std::nullopt;
    for (const auto& [key, value] : params->items()) {
      if (!value.is_number_integer()) return std::nullopt;
      // Checked at full width before narrowing to int: 2147483647 passes, while 2147483648 rejects
      // the whole line instead of wrapping. The unsigned case is compared separately because a
      // huge value would turn negative as int64.
      const bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                            : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                  value.get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (!fits) return std::nullopt;
      event.parameters[key] = value.get<int>();
    }
  }
  return event;
}

// Lines that do not parse, such as one cut short, are skipped; a file that cannot be opened gives
// an empty list.
std::vector<LoggedEvent> EventLog::ReadFile(const std::filesystem::path& file) {
  std::vector<LoggedEvent> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (auto event = ParseJsonLine(line)) out.push_back(std::move(*event));
  return out;
}

}  // namespace platform::sdk
