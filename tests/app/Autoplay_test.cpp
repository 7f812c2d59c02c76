#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Command.h"

namespace gz::app {
namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result Greyzone(std::vector<std::string> args) {
  args.insert(args.begin(), "greyzone");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = RunCommand(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An environment variable set for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name(name) {
    if (const char* old = std::getenv(name)) before = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (before) ::setenv(name, before->c_str(), 1);
    else ::unsetenv(name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name;
  std::optional<std::string> before;
};

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("greyzone-autoplay-" + std::to_string(::getpid()) + "-" +  // builds run side by side
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(AutoplayTest, WinsTheFirstLevelsFromAFreshStoreAndReportsThemTheSameEachTime) {
  const auto first = folder / "first.csv";
  const Result r = Greyzone({"autoplay", "--levels", "1-3", "--seed", "7", "--report", first.string()});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const auto out = Lines(r.out);
  ASSERT_EQ(out.size(), 4u) << r.out;
  for (int level = 1; level <= 3; ++level)
    EXPECT_EQ(out[level - 1].rfind("run 1 level " + std::to_string(level) + ": won", 0), 0u)
        << out[level - 1];
  EXPECT_NE(out[3].find("won in 1 of 1"), std::string::npos) << out[3];

  const auto rows = Lines(Read(first));
  ASSERT_EQ(rows.size(), 4u);
  // The columns of before come first, as they were; the economy's after them.
  EXPECT_EQ(rows[0].rfind("run,level,outcome,game_seconds,kills,head_shots,deaths,cash,gold,energy,weapons_owned,", 0),
            0u);
  for (int level = 1; level <= 3; ++level) {
    std::istringstream row(rows[level]);
    std::vector<std::string> cells;
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    ASSERT_GT(cells.size(), 11u) << rows[level];
    EXPECT_EQ(cells[0], "1");
    EXPECT_EQ(cells[1], std::to_string(level));
    EXPECT_EQ(cells[2], "won");
    EXPECT_GE(std::stoi(cells[4]), level) << "level N has at least N enemies to kill";
    EXPECT_GT(std::stoi(cells[7]), 200) << "the welcome gift's cash and the level rewards";
    EXPECT_GE(std::stoi(cells[10]), 2) << "the first rifle and shotgun";
  }

  const auto second = folder / "second.csv";
  ASSERT_EQ(Greyzone({"autoplay", "--levels", "1-3", "--seed", "7", "--report", second.string()}).status, 0);
  EXPECT_EQ(Read(first), Read(second));
}

// What the bot collected shows in the store under the game's own keys.
TEST_F(AutoplayTest, TakesTheDailyFreeRewardsTheChestsAndTheFreeSpin) {
  const auto data = folder / "data";
  ASSERT_EQ(Greyzone({"autoplay", "--levels", "1-1", "--data-dir", data.string()}).status, 0);
  const Result prefs = Greyzone({"prefs", "--data-dir", data.string()});
  ASSERT_EQ(prefs.status, 0) << prefs.err;
  std::map<std::string, std::string> stored;
  for (const std::string& line : Lines(prefs.out)) {
    std::istringstream fields(line);
    std::string key, type, value;
    if (std::getline(fields, key, '\t') && std::getline(fields, type, '\t') && std::getline(fields, value))
      stored[key] = value;
  }
  const std::pair<const char*, const char*> expected[] = {
      {"GetFreeCoinTime", "0"},
      {"GetFreeCashTime", "0"},  // both videos of each money offer
      {"GetFreeFresher", "0"},
      {"GetFreeLuxury", "0"},  // both free chests
      {"rifle5", "1"},
      {"shot2", "1"},  // what the luxury and the free fresher chest grant
      {"PrimaryWeapon", "5"},
      {"SecondaryWeapon", "12"},  // the best of them equipped
      {"spin", "0"},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(stored[key], value) << key;
  EXPECT_FALSE(stored["spinTime"].empty()) << "the free spin's moment";
  EXPECT_GE(std::stoi(stored["gold"]), 200) << "the free gold videos";
}

TEST_F(AutoplayTest, DrawsTheBalancesChartWithGnuplot) {
  const auto chart = folder / "economy.svg";
  const Result r = Greyzone({"autoplay", "--levels", "1-2", "--runs", "2", "--chart", chart.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string svg = Read(chart);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  for (const char* title : {"cash", "gold", "energy"}) EXPECT_NE(svg.find(title), std::string::npos) << title;
}

// A name holding what a gnuplot string or command would take for its end: the chart is drawn under
// exactly that name and nothing of it runs. Each try to run a command would make the file named by
// $GZ_PWNED (the shell expands it); gnuplot's private folder is gone afterwards.
TEST_F(AutoplayTest, AChartsNameIsNeverRunByGnuplot) {
  const auto pwned = folder / "PWNED";
  const auto temp = folder / "tmp";
  std::filesystem::create_directories(temp);
  const ScopedEnv tmpdir("TMPDIR", temp.string());
  const ScopedEnv marker("GZ_PWNED", pwned.string());
  const std::string names[] = {
      "x'; system \"touch $GZ_PWNED\"; #.svg",
      "back\\slash\\'; system \"touch $GZ_PWNED\" #.svg",
      "line\nsystem \"touch $GZ_PWNED\"\nx.svg",
      "q\"; system(\"touch $GZ_PWNED\"); \".svg",
      "`touch $GZ_PWNED`.svg",
  };
  for (const std::string& name : names) {
    const auto chart = folder / name;
    const Result r = Greyzone({"autoplay", "--levels", "1-1", "--chart", chart.string()});
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    EXPECT_NE(Read(chart).find("<svg"), std::string::npos) << name;
    EXPECT_FALSE(std::filesystem::exists(pwned)) << name;
    EXPECT_TRUE(std::filesystem::is_empty(temp)) << name;
    std::filesystem::remove(pwned);
  }
}

TEST_F(AutoplayTest, BadArgumentsAreRefusedWithOneLine) {
  const std::string unwritable = (folder / "no-such-folder" / "r.csv").string();
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--levels", "0-3"}, "--levels"},    {{"--levels", "1-301"}, "--levels"},
      {{"--levels", "5-2"}, "--levels"},    {{"--levels", "one-two"}, "--levels"},
      {{"--levels", "3-"}, "--levels"},     {{"--runs", "0"}, "--runs"},
      {{"--report", unwritable}, "report"}, {{"--chart", unwritable}, "chart"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"autoplay"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = Greyzone(args);
    EXPECT_EQ(r.status, 2) << c.args[1];
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.args[1];
  }
}

}  // namespace
}  // namespace gz::app
