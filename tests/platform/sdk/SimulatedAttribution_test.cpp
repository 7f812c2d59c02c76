/*
 * Checks that an attribution event is stored by its token with an empty name, and that a malformed
 * token is logged.
 */
#include "platform/sdk/SimulatedAttribution.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace platform::sdk {
namespace {
using platform::engine::LogSink;

TEST(SimulatedAttribution, TracksTokensWithoutAName) {
  LogSink log;
  EventLog events;
  SimulatedAttribution attribution(events);
  attribution.TrackEvent("q3xk9a");
  EXPECT_TRUE(log.Lines().empty());
  // The same token in capitals is refused by the check yet still recorded, which makes two events
  // below.
  attribution.TrackEvent("Q3XK9A");
  EXPECT_TRUE(log.Contains("Attribution token \"Q3XK9A\" is not valid"));
  ASSERT_EQ(events.Events().size(), 2u);
  EXPECT_EQ(events.Events()[0].kind, EventKind::Attribution);
  EXPECT_EQ(events.Events()[0].name, "");
  EXPECT_EQ(events.Events()[0].token, "q3xk9a");
}

}  // namespace
}  // namespace platform::sdk
