#include "app/Autoplay.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AutoplayReport.h"
#include "app/Command.h"
#include "support/ScopedEnv.h"

namespace gz::app {
namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

// RunCommand takes a C-style array with the program name first. argv points into the strings of
// args, so args must not change once argv is being filled.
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

// A file that can't be opened gives an empty string and no error, so a missing file shows up only
// in the checks on its contents.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using test::ScopedEnv;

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
  EXPECT_EQ(rows[0].rfind(
                "run,level,outcome,game_seconds,kills,head_shots,deaths,cash,gold,energy,weapons_owned,", 0),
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
  for (const char* option : {"--chart", "--report-html"})
    for (const std::string& name : names) {
      const auto chart = folder / name;
      const Result r = Greyzone({"autoplay", "--levels", "1-1", option, chart.string()});
      EXPECT_EQ(r.status, 0) << option << ' ' << name << ": " << r.err;
      EXPECT_NE(Read(chart).find("<svg"), std::string::npos) << option << ' ' << name;
      EXPECT_FALSE(std::filesystem::exists(pwned)) << option << ' ' << name;
      EXPECT_TRUE(std::filesystem::is_empty(temp)) << option << ' ' << name;
      std::filesystem::remove(pwned);
      std::filesystem::remove(chart);
    }
}

// One file that stands alone: each chart an inline SVG per skill, side by side, and under each a
// table whose numbers are the CSV's medians.
TEST_F(AutoplayTest, TheHtmlReportHoldsEachChartPerSkillWithItsNumbers) {
  const auto page = folder / "economy.html";
  const auto csv = folder / "economy.csv";
  const Result r = Greyzone({"autoplay", "--levels", "1-4", "--runs", "3", "--skill", "casual,expert",
                             "--report-html", page.string(), "--report", csv.string()});
  ASSERT_LE(r.status, 1) << r.err;
  const std::string html = Read(page);
  ASSERT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  const auto count = [&html](std::string_view what) {
    int n = 0;
    for (auto at = html.find(what); at != std::string::npos; at = html.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<section>"), 4);
  EXPECT_EQ(count("<figure"), 8) << "four charts for each of two skills";
  EXPECT_GE(count("<svg"), 6) << "with no weapon bought a line says so in place of that chart";
  EXPECT_EQ(count("class=\"skill-casual\""), 4);
  EXPECT_EQ(count("class=\"skill-expert\""), 4);
  EXPECT_EQ(count("<?xml"), 0) << "no XML prologue inside the page";
  for (const char* outside : {"src=", "href=\"http", "<script", "<link"})
    EXPECT_EQ(count(outside), 0) << outside;
  for (const char* band : {"median", "25th to 75th percentile", "quartiles"})
    EXPECT_GT(count(band), 0) << band;
  EXPECT_EQ(count("set "), 0) << "no gnuplot program text";

  // The expert's cash after level 4 over its three runs (seeds 1-3 end it apart), as the balances
  // table shows it: the median and the quartiles, interpolated.
  std::vector<double> cash;
  for (const std::string& line : Lines(Read(csv))) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    if (cells.size() > 11 && cells[1] == "4" && cells[11] == "expert") cash.push_back(std::stod(cells[7]));
  }
  ASSERT_EQ(cash.size(), 3u);
  std::sort(cash.begin(), cash.end());
  ASSERT_LT(cash[0], cash[2]) << "runs that end level 4 alike show no quartile";
  const auto expert = html.find("class=\"skill-expert\"");
  const std::string row = fmt::format("<tr><td>4</td><td>3</td><td>{:.0f}</td><td>{:.0f}–{:.0f}</td>",
                                      cash[1], (cash[0] + cash[1]) / 2, (cash[1] + cash[2]) / 2);
  EXPECT_NE(html.find(row, expert), std::string::npos) << row;
}

TEST(AutoplayReportQuantile, InterpolatesBetweenTheNearestValues) {
  const struct {
    std::vector<double> sorted;
    double p, expected;
  } cases[] = {{{}, 0.5, 0.0},           {{5}, 0.25, 5.0},
               {{1, 2, 3, 4}, 0.5, 2.5}, {{1, 2, 3, 4}, 0.25, 1.75},
               {{1, 2, 3, 4}, 1.0, 4.0}, {{0, 10}, 0.75, 7.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(AutoplayReport::Quantile(c.sorted, c.p), c.expected) << c.p;
}

TEST_F(AutoplayTest, BadArgumentsAreRefusedWithOneLine) {
  const std::string unwritable = (folder / "no-such-folder" / "r.csv").string();
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--levels", "0-3"}, "--levels"},
      {{"--levels", "1-301"}, "--levels"},
      {{"--levels", "5-2"}, "--levels"},
      {{"--levels", "one-two"}, "--levels"},
      {{"--levels", "3-"}, "--levels"},
      {{"--runs", "0"}, "--runs"},
      {{"--report", unwritable}, "report"},
      {{"--chart", unwritable}, "chart"},
      {{"--report-html", unwritable}, "HTML report"},
      {{"--skill", "pro"}, "--skill"},
      {{"--skill", "novice,"}, "--skill"},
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

namespace gz::app {
namespace {

// What a skill's bot did over levels 1-30 of seeds 1-3, each seed on a thread of its own (a run's
// state is the thread's).
struct SkillTotals {
  int deaths = 0, revives = 0, firstAid = 0, sessionsLost = 0, runsToTheEnd = 0;
};

SkillTotals PlayLevels1To30(Skill skill) {
  constexpr int kSeeds = 3;
  std::vector<std::vector<LevelRow>> rows(kSeeds);
  std::vector<std::thread> runs;
  for (int s = 0; s < kSeeds; ++s)
    runs.emplace_back([&rows, s, skill] {
      AutoplayOptions options;
      options.seed = static_cast<std::uint32_t>(s + 1);
      options.skills = {skill};
      std::ostringstream out, err;
      (void)RunAutoplay(options, out, err, &rows[static_cast<std::size_t>(s)]);
    });
  for (auto& t : runs) t.join();
  SkillTotals totals;
  for (const auto& run : rows)
    for (const LevelRow& r : run) {
      totals.deaths += r.deaths;
      totals.revives += r.revives;
      totals.firstAid += r.firstAidUsed;
      totals.sessionsLost += r.losses;
      if (r.level == 30 && r.won) ++totals.runsToTheEnd;
    }
  return totals;
}

struct SkillBand {
  Skill skill;
  int deathsLow, deathsHigh;  // over the three runs
  int lostLow, lostHigh;      // sessions lost
  int firstAidLow;
  int toTheEndLow;  // runs that won level 30
};

class AutoplaySkillTest : public ::testing::TestWithParam<SkillBand> {};

// The bands were measured with the skills' defaults; a balance change that makes the novice never
// die or always lose, or the expert start dying, falls outside them.
TEST_P(AutoplaySkillTest, DiesRevivesAndLosesWithinItsBand) {
  const SkillBand& band = GetParam();
  const SkillTotals t = PlayLevels1To30(band.skill);
  EXPECT_GE(t.deaths, band.deathsLow);
  EXPECT_LE(t.deaths, band.deathsHigh);
  EXPECT_GE(t.sessionsLost, band.lostLow);
  EXPECT_LE(t.sessionsLost, band.lostHigh);
  EXPECT_GE(t.firstAid, band.firstAidLow);
  EXPECT_GE(t.runsToTheEnd, band.toTheEndLow);
  EXPECT_LE(t.revives, t.deaths);
  EXPECT_GE(t.revives, t.deaths - t.sessionsLost) << "each death revived but those given up";
}

INSTANTIATE_TEST_SUITE_P(Skills, AutoplaySkillTest,
                         // Measured over seeds 1-3: novice 15+ deaths (7 and 8 on seeds 2 and 3), 3+
                         // sessions lost, 14+ kits; casual 16 deaths (1, 6, 9), 4 lost, 31 kits.
                         ::testing::Values(SkillBand{Skill::Novice, 6, 80, 1, 20, 3, 1},
                                           SkillBand{Skill::Casual, 4, 60, 1, 15, 5, 1},
                                           SkillBand{Skill::Expert, 0, 0, 0, 0, 0, 3}),
                         [](const auto& info) { return std::string(NameOf(info.param.skill)); });

}  // namespace
}  // namespace gz::app
