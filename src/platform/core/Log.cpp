/*
 * Routes each log line to the calling thread's current sink, or to stderr when there is none.
 * Sinks form a stack linked through `previous`: the constructor puts a sink on top and the
 * destructor takes it off.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform::core {
namespace {
thread_local LogSink* currentSink = nullptr;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}
}  // namespace

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  if (LogSink* sink = currentSink) {
    sink->Add(level, text);
    return;
  }
  // The precision bounds the print to the view's size, since a string_view need not end in a zero
  // byte.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

LogSink::LogSink() : previous(currentSink) {
  currentSink = this;
}

LogSink::~LogSink() {
  // A sink that is not on top leaves the current one in place.
  if (currentSink == this) currentSink = previous;
}

void LogSink::Add(LogLevel level, std::string_view text) {
  lines.push_back({level, std::string(text)});
  if (echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

bool LogSink::Contains(std::string_view text) const {
  for (const auto& line : lines)
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

LogSink* LogSink::Current() {
  return currentSink;
}

}  // namespace platform::core
