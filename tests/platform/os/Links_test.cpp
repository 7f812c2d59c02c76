/*
 * Tests Links::OpenURL, which checks a link, records it and, when not headless, hands web links to
 * the program named in opener. The LogSink made at the start of each test collects the log lines
 * to check. Most tests name an opener that does not exist, so an attempt to start it shows up as a
 * "could not start" line. One test uses a real script instead, to see exactly which arguments
 * arrive.
 */
#include "platform/os/Links.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/engine/Log.h"

namespace platform::os {
namespace {
using platform::engine::LogSink;

TEST(Links, HeadlessOnlyRecordsAndLogs) {
  LogSink log;
  Links links;
  links.opener = "/nonexistent/opener";  // would log an error if it were started
  links.OpenURL("https://example.com/store?id=1");
  links.OpenURL("market://details?id=com.example.game");
  EXPECT_EQ(links.Opened(), (std::vector<std::string>{"https://example.com/store?id=1",
                                                      "market://details?id=com.example.game"}));
  EXPECT_TRUE(log.Contains("OpenURL https://example.com/store?id=1"));
  EXPECT_TRUE(log.Contains("OpenURL market://details?id=com.example.game"));
  EXPECT_FALSE(log.Contains("could not start"));
}

TEST(Links, WindowBuildStartsTheOpenerOnlyForWebLinks) {
  LogSink log;
  Links links;
  links.headless = false;
  links.opener = "/nonexistent/opener";
  links.OpenURL("market://details?id=com.example.game");  // not a web link: never started
  EXPECT_FALSE(log.Contains("could not start"));
  // The scheme is matched whatever its case, so this link does reach the opener. The failed start
  // must be logged by the time OpenURL returns, as the next line looks for it without waiting.
  links.OpenURL("HTTPS://example.com/privacy");
  EXPECT_TRUE(log.Contains("could not start /nonexistent/opener"));
}

// The opener is a script that writes down the arguments it was given: the link must arrive as
// one argument, untouched, with nothing of it run as a command.
TEST(Links, WindowBuildExecsTheOpenerWithTheLinkAsOneArgument) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "links_opener";
  // An args file left by an earlier run would end the wait below at once and be read as this run's
  // answer.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path script = dir / "opener";
  {
    std::ofstream out(script);
    // The script writes the argument count and the first argument to a temporary file, then
    // renames it. The test polls for the final name, so it cannot read a half-written file.
    out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args.tmp\"\n"
        << "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n";
  }
  // A newly written file is not executable, and the script could not be started without this.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);

  LogSink log;
  Links links;
  links.headless = false;
  links.opener = script.string();
  // The space, semicolon, quotes and $( ) all mean something to a shell. If one read the link, it
  // would split it or run touch, and the file checked at the end would appear.
  const std::string url = "https://example.com/a b;touch \"" + (dir / "pwned").string() + "\" $(id)";
  links.OpenURL(url);
  EXPECT_FALSE(log.Contains("could not start"));

  // The opener runs on its own: wait for its answer, as long as a loaded machine may need.
  const std::filesystem::path args = dir / "args";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!std::filesystem::exists(args) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(std::filesystem::exists(args)) << "the opener never wrote down its arguments";
  std::ifstream in(args);
  std::string count, argument;
  std::getline(in, count);
  std::getline(in, argument);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, url);
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

class LinksRefuse : public ::testing::TestWithParam<std::string> {};

TEST_P(LinksRefuse, OptionLikeAndControlCharacterLinks) {
  LogSink log;
  Links links;
  links.headless = false;
  links.opener = "/nonexistent/opener";
  links.OpenURL(GetParam());
  EXPECT_TRUE(links.Opened().empty());
  EXPECT_TRUE(log.Contains("OpenURL refused"));
  EXPECT_FALSE(log.Contains("could not start"));
  // A refused link may contain a newline; no log line may carry it through, or the text after it
  // would look like an entry of its own.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
}

// Refused are the empty link, links starting with a dash, which a program could take for an
// option, and links with a control character: newline, DEL, NUL or tab. The NUL case gives its
// length, 22, because the string would otherwise end after 20 characters.
INSTANTIATE_TEST_SUITE_P(Urls, LinksRefuse,
                         ::testing::Values(std::string(""), std::string("--help"),
                                           std::string("-https://example.com"),
                                           std::string("https://example.com/\nOpenURL forged"),
                                           std::string("https://example.com/\x7f"),
                                           std::string("https://example.com/\0x", 22),
                                           std::string("https://example.com/\tx")));

}  // namespace
}  // namespace platform::os
