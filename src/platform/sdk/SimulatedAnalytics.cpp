/*
 * Checks event and parameter names and forwards the event to the shared log, whatever the check
 * says. The LogEvent overloads use the Analytics kind with at most one parameter, LogEngineEvent
 * the Engine kind with a whole map.
 */
#include "platform/sdk/SimulatedAnalytics.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/sdk/Identifiers.h"

namespace platform::sdk {
namespace {
// Only reports: `what` tells in the message which sort of name failed, and the caller goes on to
// store the event.
void CheckName(std::string_view what, std::string_view name) {
  if (IsValidEventName(name)) return;
  platform::core::Log::Error(fmt::format(
      "Analytics {} \"{}\" is not valid: use 1 to 40 letters, digits or underscores", what, name));
}
}  // namespace

void SimulatedAnalytics::LogEvent(std::string_view name) {
  CheckName("event name", name);
  events.Add(EventKind::Analytics, name);
}

void SimulatedAnalytics::LogEvent(std::string_view name, std::string_view parameterName, int value) {
  CheckName("event name", name);
  CheckName("parameter name", parameterName);
  events.Add(EventKind::Analytics, name, {}, {{std::string(parameterName), value}});
}

void SimulatedAnalytics::LogEngineEvent(std::string_view name, const std::map<std::string, int>& values) {
  CheckName("event name", name);
  for (const auto& [parameter, value] : values) CheckName("parameter name", parameter);
  events.Add(EventKind::Engine, name, {}, values);
}

}  // namespace platform::sdk
