/*
 * Checks that analytics calls end up in the EventLog with their kind and parameters, and that a
 * bad name is reported in the log but does not drop the event. Each test builds the analytics on
 * its own EventLog and compares what was stored with what LogSink collected.
 */
#include "platform/sdk/SimulatedAnalytics.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/sdk/Identifiers.h"

namespace platform::sdk {
namespace {
using platform::engine::LogSink;

struct NameCase {
  std::string name;
  bool valid;
};

class EventNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(EventNames, InvalidNamesAreLoggedAndStillKept) {
  const NameCase& c = GetParam();
  EXPECT_EQ(IsValidEventName(c.name), c.valid);
  LogSink log;
  // Declared before the analytics object that is built on it, so it outlives that object.
  EventLog events;
  SimulatedAnalytics analytics(events);
  analytics.LogEvent(c.name);
  analytics.LogEvent(c.name, "Times", 1);
  analytics.LogEngineEvent(c.name, {{"level", 2}});
  ASSERT_EQ(events.Events().size(), 3u);
  for (const auto& event : events.Events()) EXPECT_EQ(event.name, c.name);
  // One line for each of the three calls. The parameter names "Times" and "level" are valid and
  // add none, so the count depends on the event name alone.
  EXPECT_EQ(log.Lines().size(), c.valid ? 0u : 3u);
  EXPECT_EQ(log.Contains("is not valid"), !c.valid);
}

// The length limit lies between the rows of 40 and 41 characters. The accented letter is two UTF-8
// bytes outside ASCII.
INSTANTIATE_TEST_SUITE_P(
    Names, EventNames,
    ::testing::Values(NameCase{"int_show_1_in24hours", true}, NameCase{"Level_Win_v42", true},
                      NameCase{"rv_show_10times_in24hours_", true}, NameCase{std::string(40, 'a'), true},
                      NameCase{std::string(41, 'a'), false}, NameCase{"", false}, NameCase{"game end", false},
                      NameCase{"game-end", false}, NameCase{"caf\xc3\xa9", false}, NameCase{"a.b", false}));

TEST(SimulatedAnalytics, RecordsKindAndParameters) {
  EventLog events;
  SimulatedAnalytics analytics(events);
  analytics.LogEvent("rv_show_1", "Times", 3);
  analytics.LogEngineEvent("Level_Start_v42", {{"level", 7}});
  ASSERT_EQ(events.Events().size(), 2u);
  EXPECT_EQ(events.Events()[0].kind, EventKind::Analytics);
  EXPECT_EQ(events.Events()[0].parameters, (std::map<std::string, int>{{"Times", 3}}));
  EXPECT_EQ(events.Events()[1].kind, EventKind::Engine);
  EXPECT_EQ(events.Events()[1].parameters, (std::map<std::string, int>{{"level", 7}}));
}

TEST(SimulatedAnalytics, AnInvalidParameterNameIsLogged) {
  LogSink log;
  EventLog events;
  SimulatedAnalytics analytics(events);
  // The event name is valid here, so the logged line can only come from the spaces in the
  // parameter name.
  analytics.LogEvent("rv_show_1", "Times per day", 1);
  EXPECT_TRUE(log.Contains("parameter name \"Times per day\" is not valid"));
}

}  // namespace
}  // namespace platform::sdk
