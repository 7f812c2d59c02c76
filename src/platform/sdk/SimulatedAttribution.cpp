/*
 * Passes each attribution token to the event log, after reporting a malformed one as an error.
 */
#include "platform/sdk/SimulatedAttribution.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/sdk/Identifiers.h"

namespace platform::sdk {

void SimulatedAttribution::TrackEvent(std::string_view token) {
  if (!IsValidAttributionToken(token))
    platform::core::Log::Error(fmt::format(
        "Attribution token \"{}\" is not valid: tokens are 6 lower-case letters or digits (settings.json)",
        token));
  // Reached for malformed tokens too, so the log shows what was sent.
  events.Add(EventKind::Attribution, {}, token);
}

}  // namespace platform::sdk
