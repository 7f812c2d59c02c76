/*
 * Checks the event log from memory to disk and back: events are added under the current time, a
 * flush appends the new ones as JSON lines, and the static readers turn those lines into events
 * again. The tests on files share a fixture that gives each test its own folder, while the others
 * use a log without a folder or go straight to the line format. Between them they pin down what
 * survives a clear, a crash, an unwritable folder and malformed text.
 */
#include "platform/sdk/EventLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

namespace platform::sdk {
namespace {
namespace fs = std::filesystem;

// A file that can't be opened gives empty text rather than an error.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class EventLogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the folders apart. Removing the folder here too clears what a run that
    // died before TearDown left, and since nothing recreates it, the log has to make it.
    folder = fs::path(::testing::TempDir()) /
             ("eventlog_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path file() const { return folder / EventLog::kFileName; }

  fs::path folder;
};

TEST_F(EventLogFile, WritesAFramesEventsAtFlushAndReadsThemBack) {
  EventLog log(folder);
  log.SetTime(1.5);
  log.Add(EventKind::Attribution, "", "ab12cd");
  log.Add(EventKind::Analytics, "rv_show_1", "", {{"Times", 2}});
  EXPECT_EQ(log.Events().size(), 2u);
  // Either no file or an empty one passes, so the log is free to open its file early.
  EXPECT_FALSE(fs::exists(file()) && !ReadAll(file()).empty()) << "nothing is written before the flush";

  ASSERT_TRUE(log.Flush());
  // 1.5, 0.25 and their sum 1.75 are exact in binary floating point, so the events can be compared
  // with ==.
  log.AdvanceTime(0.25);
  log.Add(EventKind::Engine, "Level_Start_v42", "", {{"level", 3}});
  ASSERT_TRUE(log.Flush());

  const std::vector<LoggedEvent> expected = {
      {1.5, EventKind::Attribution, "", "ab12cd", {}},
      {1.5, EventKind::Analytics, "rv_show_1", "", {{"Times", 2}}},
      {1.75, EventKind::Engine, "Level_Start_v42", "", {{"level", 3}}},
  };
  EXPECT_EQ(EventLog::ReadFile(file()), expected);
  // Flushing leaves the events in memory. The second flush must append only the new event: writing
  // all of them again would give 2 + 3 = 5 lines instead of 3.
  EXPECT_EQ(log.Events(), expected);

  const std::string text = ReadAll(file());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
  EXPECT_NE(text.find("\"kind\":\"engine\""), std::string::npos);
}

TEST_F(EventLogFile, ALaterRunAppendsAndClearKeepsTheFile) {
  {
    EventLog first(folder);
    first.Add(EventKind::Analytics, "click_start");
  }  // the destructor flushes what the last frame left
  EventLog second(folder);
  second.Add(EventKind::Analytics, "buy_guns");
  // The clear comes before the flush on purpose: the event leaves the list in memory but must
  // still reach the file.
  second.Clear();
  EXPECT_TRUE(second.Events().empty());
  ASSERT_TRUE(second.Flush());
  const auto events = EventLog::ReadFile(file());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "click_start");
  EXPECT_EQ(events[1].name, "buy_guns");
}

TEST_F(EventLogFile, EventsFlushedBeforeACrashAreOnDisk) {
  // The child process crashes in the frame after a flush, skipping every destructor.
  const auto frames = [this] {
    EventLog log(folder);
    log.Add(EventKind::Analytics, "game_end_1");
    log.Flush();
    log.Add(EventKind::Analytics, "never_flushed");
    std::abort();
  };
  // The lambda runs in a child process, so the file is all that the parent can see of its log.
  EXPECT_DEATH(frames(), "");
  const auto events = EventLog::ReadFile(file());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "game_end_1");
}

TEST_F(EventLogFile, AnUnwritableFolderIsLoggedOnceAndKeepsTheEvents) {
  platform::engine::LogSink sink;
  fs::create_directories(folder);
  // A regular file stands where the log needs a folder, so no file can be made below it. Its
  // parent must be created first because ofstream makes no folders.
  std::ofstream(folder / "blocker") << "a file where the folder should be";
  EventLog log(folder / "blocker");
  log.Add(EventKind::Analytics, "show_shop");
  EXPECT_FALSE(log.Flush());
  EXPECT_FALSE(log.Flush());
  EXPECT_EQ(log.Events().size(), 1u);
  int errors = 0;
  // Each matching line adds 1, so two failed flushes must still total 1.
  for (const auto& line : sink.Lines()) errors += line.text.find("Analytics log") != std::string::npos;
  EXPECT_EQ(errors, 1);
}

TEST(EventLog, WithoutAFolderKeepsEventsInMemoryOnly) {
  EventLog log;
  log.Add(EventKind::Analytics, "show_shop");
  EXPECT_FALSE(log.FilePath());
  // With nowhere to write, a flush counts as a success.
  EXPECT_TRUE(log.Flush());
  EXPECT_EQ(log.Events().size(), 1u);
}

TEST(EventLog, ANameThatIsNotUtf8IsWrittenWithoutThrowing) {
  // The byte 0xff never occurs in UTF-8, so the name can't come back unchanged, but the valid
  // bytes before it must.
  const std::string line = EventLog::ToJsonLine({0.0, EventKind::Analytics, "bad\xff", "", {}});
  const auto back = EventLog::ParseJsonLine(line);
  ASSERT_TRUE(back);
  EXPECT_NE(back->name, "bad\xff");
  EXPECT_EQ(back->name.substr(0, 3), "bad");
}

class EventLogRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(EventLogRejects, MalformedLines) {
  EXPECT_FALSE(EventLog::ParseJsonLine(GetParam()));
}

// The last two numbers lie just outside 32 bits: 4294967296 is 2^32, which would wrap to 0, and
// -2147483649 is one below the smallest int.
INSTANTIATE_TEST_SUITE_P(
    Lines, EventLogRejects,
    ::testing::Values(
        "", "{", "[]", "42", R"({"kind":"analytics","name":"a","token":""})",
        R"({"time":"0","kind":"analytics","name":"a","token":""})",
        R"({"time":0,"kind":"other","name":"a","token":""})",
        R"({"time":0,"kind":"analytics","name":1,"token":""})", R"({"time":0,"kind":"analytics","name":"a"})",
        R"({"time":0,"kind":"analytics","name":"a","token":"","params":[1]})",
        R"({"time":0,"kind":"analytics","name":"a","token":"","params":{"Times":1.5}})",
        R"({"time":0,"kind":"analytics","name":"a","token":"","params":{"Times":4294967296}})",
        R"({"time":0,"kind":"analytics","name":"a","token":"","params":{"Times":-2147483649}})"));

}  // namespace
TEST(EventLog, LinesRoundTripEscapesAndMultibyteText) {
  // The name mixes characters JSON must escape with UTF-8 sequences of two, three and four bytes.
  // The newline matters most, since a raw one would split the event over two lines of the file.
  const LoggedEvent event{12.5,
                          EventKind::Engine,
                          "q\"b\\s\n\x01 \xc3\xa9\xe6\x95\x8c\xf0\x9f\x98\x80",
                          "tok",
                          {{"level", 7}, {"Times", -3}}};
  const std::string line = EventLog::ToJsonLine(event);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const auto back = EventLog::ParseJsonLine(line);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, event);
}

}  // namespace platform::sdk
