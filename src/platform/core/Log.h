#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform::core {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The log, below the engine so its services can write to it without including the engine.
// Lines go to the innermost live log sink on this thread (the running engine keeps one for
// tests and scenarios) and, when echo is on, to stderr. Without a sink they go to stderr only.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
};

class LogSink {
 public:
  LogSink();
  ~LogSink();
  LogSink(const LogSink&) = delete;
  LogSink& operator=(const LogSink&) = delete;

  void Add(LogLevel level, std::string_view text);
  [[nodiscard]] const std::vector<LogLine>& Lines() const { return lines; }
  [[nodiscard]] bool Contains(std::string_view text) const;
  void Clear() { lines.clear(); }

  bool echo = false;

  // The sink that Log writes to on this thread (the innermost live one).
  static LogSink* Current();

 private:
  std::vector<LogLine> lines;
  LogSink* previous = nullptr;
};

}  // namespace platform::core
