#include "app/Command.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ExitStatus.h"
#include "platform/core/DataFolder.h"
#include "platform/store/SqliteStore.h"
#include "support/Unprivileged.h"

namespace gz::app {
namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

// The pointers in argv point into the strings of args, so args must be complete, program name
// included, before the loop and must outlive the call. The array has no closing null pointer, so
// the count is what bounds it. Leaving play out gives an empty function, which is how a build
// without a window looks to RunCommand.
Result Greyzone(std::vector<std::string> args, const PlayFunction& play = {}) {
  args.insert(args.begin(), "greyzone");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = RunCommand(static_cast<int>(argv.size()), argv.data(), out, err, play);
  return {status, out.str(), err.str()};
}

// Every file of a folder with its bytes and mode.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  // Each file becomes one readable string, so a failed comparison prints which file differs and
  // how; a regular file of mode 0600 starts with "mode 100600". The hash has meaning within this
  // process alone, which is enough for comparing two snapshots of one test. Files added or removed
  // show as a difference in the map's keys.
  std::map<std::string, std::string> files;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(item.path(), std::ios::binary);
    // Zeroed first, so a stat that fails gives mode 0 rather than stray memory.
    struct stat info {};
    ::stat(item.path().c_str(), &info);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    files[item.path().filename().string()] = fmt::format("mode {:o}, {} bytes, hash {:x}", info.st_mode,
                                                         bytes.size(), std::hash<std::string>{}(bytes));
  }
  return files;
}

// There is no EndFrame or Drain here: callers read the value from the file right after this
// returns, so they count on the store writing it when it goes out of scope. A failed ASSERT leaves
// this helper but not the calling test.
void SaveCash(const std::filesystem::path& file, int cash) {
  auto store = platform::store::SqliteStore::Open(file);
  ASSERT_NE(store, nullptr);
  store->SetInt("cash", cash);
}

// A closing newline adds no empty line: "a\nb\n" gives two lines and an empty text gives none. The
// checks for a message of exactly one line rest on this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A folder of scenario files and data, removed afterwards.
class CommandTest : public ::testing::Test {
 protected:
  // The process id keeps test programs running side by side out of each other's folder. Tests
  // within one process share the name, so each needs the folder gone before the next begins; the
  // removal here also clears what a stopped process with the same id left behind.
  CommandTest()
      : folder(std::filesystem::temp_directory_path() / ("gz-command-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~CommandTest() override { std::filesystem::remove_all(folder); }

  // The stream is a temporary, closed at the end of its statement, so the file is complete before
  // its path is handed out. The path returned is also the text that the run command puts before
  // ":line:" in its messages.
  std::string Script(const std::string& name, const std::string& text) {
    const auto path = folder / name;
    std::ofstream(path) << text;
    return path.string();
  }

  std::filesystem::path folder;
};

TEST_F(CommandTest, HelpAndUsageErrors) {
  Result r = Greyzone({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* sub : {"run", "prefs", "play", "autoplay"}) EXPECT_NE(r.out.find(sub), std::string::npos);
  r = Greyzone({"run", "--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--data-dir", "--seed", "--clock", "--bindings", "--verbose"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;

  // Usage errors share status 2: no subcommand, an unknown one, run without a scenario, a seed
  // that is no number, an unknown option. The clock's hour 25 is refused too, and the message must
  // name the option.
  EXPECT_EQ(Greyzone({}).status, 2);
  EXPECT_EQ(Greyzone({"fly"}).status, 2);
  EXPECT_EQ(Greyzone({"run"}).status, 2);
  EXPECT_EQ(Greyzone({"run", "--seed", "abc", "x.gz"}).status, 2);
  EXPECT_EQ(Greyzone({"run", "--frobnicate", "x.gz"}).status, 2);
  r = Greyzone({"prefs", "--clock", "2026-01-05 25:00:00"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--clock"), std::string::npos);
}

// The window build gets the parsed request; a build without one, or a bad size, exits 2 first.
TEST_F(CommandTest, PlayHandsItsOptionsToTheWindowBuild) {
  // Stays empty until the window function is called, so it tells a refused request from one handed
  // over. The 7 is a status the refusals here do not give, so seeing it shows that the function's
  // own result is passed through.
  std::optional<PlayRequest> seen;
  const PlayFunction window = [&](const PlayRequest& r, std::ostream&, std::ostream&) {
    seen = r;
    return 7;
  };
  Result r = Greyzone({"play", "--seed", "3", "--data-dir", folder.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no window"), std::string::npos);
  // In order: no height, a zero width, an empty height, a third number, negative numbers, and no
  // numbers at all.
  for (const char* size : {"1280", "0x720", "12x", "1280x720x2", "-5x5", "axb"}) {
    r = Greyzone({"play", "--size", size}, window);
    EXPECT_EQ(r.status, 2) << size;
    EXPECT_NE(r.err.find("--size"), std::string::npos) << size;
  }
  // Still empty after all the bad sizes: they are refused before the window function is called.
  EXPECT_FALSE(seen);
  r = Greyzone({"play", "--size", "800x600", "--seed", "3", "--data-dir", folder.string(), "--clock",
                "2026-02-03 04:05:06"},
               window);
  EXPECT_EQ(r.status, 7);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->width, 800);
  EXPECT_EQ(seen->height, 600);
  EXPECT_EQ(seen->seed, 3u);
  EXPECT_EQ(seen->dataDir, folder);
  ASSERT_TRUE(seen->clock);
  EXPECT_TRUE(seen->script.empty());
  // Cleared so that the next assertion sees the new request and not the one before. Without
  // --clock the request's clock must be empty, not filled with some default moment.
  seen.reset();
  r = Greyzone({"play", "--size", "1280x720"}, window);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->width, 1280);
  EXPECT_FALSE(seen->clock);
}

TEST_F(CommandTest, BindingsAreSortedOneALine) {
  const Result r = Greyzone({"run", "--bindings"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
  for (const char* line :
       {"AdConfig.RecordGameLevel\toperation\tstring", "AdConfig.currentType\tfield\tstring",
        "AdConfig.isLotteryAd\tfield\tbool", "AdConfig.LoadNetworkBannerAd\toperation\tint",
        "ShowLoadingAd.m_instance\tstatic\tref", "ShowLoadingAd.LoadingAdPanel\tfield\tref",
        // Plain records are listed member by member, a class without members on a line of its own.
        "GameOverScrn.missions\tfield\trecord[]", "Mission.clear1\tfield\tint",
        "Mission.instructions\tfield\tstring[]", "PlayerWeapons.allWeapons\tfield\trecord",
        "WeaponAbstract.weapons\tfield\trecord", "MultiDimensionalInt.NpcDelay\tfield\tfloat[]",
        "Boundary.min\tfield\tVector2", "Entry.accumulatedWeight\tfield\tfloat",
        "RemoteIntHealth.fieldName\tfield\tstring", "CameraCulling\tclass\tcomponent",
        "ImprovisedOcclusionCulling.CastOcclusionRay\toperation\tstring"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  // Two tabs mean three fields: name, kind and type. A tab inside a field would break whatever
  // splits these lines.
  for (const auto& line : lines) EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
}

TEST_F(CommandTest, RunStopsAtTheFirstFileThatDoesNotPass) {
  const std::string good = Script("good.gz", "set int a 1\nexpect int a == 1\n");
  const std::string failing = Script("failing.gz", "expect int a == 1\n");
  const std::string bad = Script("bad.gz", "\nfly\n");
  Result r = Greyzone({"run", good, good});
  EXPECT_EQ(r.status, 0) << r.err;
  r = Greyzone({"run", good, failing, bad});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, failing + ":1: expected int a == 1, got 0\n");
  r = Greyzone({"run", bad, failing});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, bad + ":2: unknown command fly\n");
  r = Greyzone({"run", (folder / "missing.gz").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(Lines(r.err).size(), 1u);
  EXPECT_EQ(r.err.rfind((folder / "missing.gz").string() + ":1: ", 0), 0u) << r.err;
}

// A float between 2^30 and 2^31 can hold only multiples of 128, so a moment that is one can be
// compared exactly; another second would be rounded. The offset must be subtracted: 10:00 at
// +02:00 is 08:00 universal time, and ignoring it would be 7200 seconds off.
TEST_F(CommandTest, ClockSeedAndDataFolderReachTheGame) {
  // 10:00 at +02:00 is 08:00 universal time: 1767600000 s after the epoch, a multiple of 128.
  const std::string clock = Script("clock.gz",
                                   "call AdConfig.ShowNetworkInterstitialAd \"\"\n"
                                   "expect float LastInt == 1767600000\n");
  // Without --clock the same scenario fails, which shows that the pass below comes from the
  // option.
  EXPECT_EQ(Greyzone({"run", clock}).status, 1);
  Result r = Greyzone({"run", "--clock", "2026-01-05 10:00:00 +02:00", clock});
  EXPECT_EQ(r.status, 0) << r.err;

  const std::string events = Script("events.gz", "call AdConfig.RecordGameLevel \"click_start\"\nframes 1\n");
  const auto data = folder / "data";
  r = Greyzone({"run", "--data-dir", data.string(), events});
  EXPECT_EQ(r.status, 0) << r.err;
  std::ifstream log(data / "analytics.jsonl");
  // After the ad controller's own first-start event.
  std::string line, all;
  while (std::getline(log, line)) all += line + "\n";
  EXPECT_NE(all.find("click_start"), std::string::npos) << all;
}

TEST_F(CommandTest, PrefsPrintsTheSavedStoreSortedWithTypes) {
  EXPECT_EQ(Greyzone({"prefs", "--data-dir", folder.string()}).out, "") << "no store yet: nothing";
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db")) << "printing makes no store";
  {
    // The inner scope closes the store before prefs opens the file. The keys are saved out of
    // order and with one of mixed case, so the order printed has to come from sorting by bytes:
    // capital L comes before small c. The quotes inside the string check that text values are
    // quoted and escaped while numbers stay bare.
    auto store = platform::store::SqliteStore::Open(folder / "prefs.db");
    ASSERT_NE(store, nullptr);
    store->SetInt("cash", 200);
    store->SetString("spinTime", "1/5/2026 10:00:00 AM");
    store->SetFloat("LoginTime", 1767607168.0f);
    store->SetString("odd", "a \"b\"");
    store->EndFrame();
    store->Drain();
  }
  const Result r = Greyzone({"prefs", "--data-dir", folder.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "LoginTime\tfloat\t1767607168\n"
            "cash\tint\t200\n"
            "odd\tstring\t\"a \\\"b\\\"\"\n"
            "spinTime\tstring\t\"1/5/2026 10:00:00 AM\"\n");
}

// --data-dir: the scenario plays on the store file there, so a flow can be checked against the disk.
TEST_F(CommandTest, RunWithADataFolderPlaysOnTheStoreFileThere) {
  // Cash is set before the frame and gold after the last one, so finding both on disk shows that
  // the end of a run saves what no frame has saved yet. The second scenario sets nothing and must
  // find both values in the file.
  const auto data = folder / "data";
  const std::string first = Script("first.gz", "set int cash 5\nframes 1\nset int gold 2\n");
  Result r = Greyzone({"run", "--data-dir", data.string(), first});
  ASSERT_EQ(r.status, 0) << r.err;
  r = Greyzone({"prefs", "--data-dir", data.string()});
  EXPECT_EQ(r.out, "cash\tint\t5\ngold\tint\t2\n") << r.err;
  const std::string second = Script("second.gz", "expect int cash == 5\nexpect int gold == 2\n");
  r = Greyzone({"run", "--data-dir", data.string(), second});
  EXPECT_EQ(r.status, 0) << r.err;
}

// The lock object lives to the end of the test, so the folder is held during the whole call. The
// missing prefs.db shows that run gives up before it opens a store there.
TEST_F(CommandTest, RunOnAFolderAnotherGameIsUsingExits2) {
  const auto data = folder / "data";
  platform::core::DataFolderLock game;
  std::string why;
  ASSERT_EQ(game.Take(data, why), platform::core::DataFolderLock::Result::Taken) << why;
  const Result r = Greyzone({"run", "--data-dir", data.string(), Script("a.gz", "set int cash 5\n")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("in use"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(data / "prefs.db"));
}

// A store that refuses the frames' changes: said once on standard error, and the run exits 3.
TEST_F(CommandTest, RunWhoseStoreCannotBeWrittenSaysSoOnceAndExits3) {
  const auto data = folder / "data";
  SaveCash(data / "prefs.db", 1);
  test::Unprivileged::Give(folder);
  test::Unprivileged::GiveAll(data);
  ::chmod((data / "prefs.db").c_str(), 0400);
  // The expectation fails too: the store not written comes first.
  const std::string script =
      Script("frames.gz", "set int cash 2\nframes 1\nset int cash 3\nframes 1\nexpect int cash == 4\n");
  ::chmod(script.c_str(), 0644);
  // The callback reports by number instead of asserting: 0 means all held, 10 and up carries a
  // wrong exit status, 20 and up a wrong count of reports, and 3 and 4 a missing message. "got 3"
  // shows that the game goes on with its values in memory though the disk refuses them.
  const int result = test::Unprivileged::Run([&] {
    const Result r = Greyzone({"run", "--data-dir", data.string(), script});
    if (r.status != 3) return 10 + r.status;
    if (r.err.find("expected int cash == 4, got 3") == std::string::npos) return 4;
    std::size_t reports = 0;
    // Two frames each change cash, so reporting every refused write would be counted twice here.
    for (std::size_t at = r.err.find("cannot save"); at != std::string::npos;
         at = r.err.find("cannot save", at + 1))
      ++reports;
    if (reports != 1) return 20 + static_cast<int>(reports);
    if (r.err.find("could not be written") == std::string::npos) return 3;
    return 0;
  });
  ::chmod((data / "prefs.db").c_str(), 0600);
  EXPECT_EQ(result, 0);
  // The file is made writable again first; it must still hold the 1 from before the run, with
  // neither 2 nor 3 written.
  EXPECT_EQ(Greyzone({"prefs", "--data-dir", data.string()}).out, "cash\tint\t1\n");
}

TEST_F(CommandTest, PrefsChangesNothingInTheDataFolder) {
  const auto file = folder / "prefs.db";
  SaveCash(file, 200);
  auto before = Snapshot(folder);
  Result r = Greyzone({"prefs", "--data-dir", folder.string()});
  EXPECT_EQ(r.out, "cash\tint\t200\n") << r.err;
  EXPECT_EQ(Snapshot(folder), before);

  // A game that stopped without folding its log back: the latest commit is in the log, and shown.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Closing the last connection normally copies the log into the database and deletes it. Turning
  // that off before the close leaves the update in the log, as a game that was stopped would.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 300 WHERE key = 'cash'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  // Taken anew because the update itself changed the files. A reader that folded the log back
  // would show 300 as well, but would alter the database file and fail the comparison below.
  before = Snapshot(folder);
  r = Greyzone({"prefs", "--data-dir", folder.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "cash\tint\t300\n");
  EXPECT_EQ(Snapshot(folder), before);
}

TEST_F(CommandTest, PrefsOnADamagedStoreSaysWhatIsWrongAndMovesNothing) {
  std::ofstream(folder / "prefs.db", std::ios::binary) << "not a database at all, but long enough to look";
  // The comparison at the end covers names as well as bytes, so moving the damaged file aside or
  // putting a new store in its place would fail it.
  const auto before = Snapshot(folder);
  const Result r = Greyzone({"prefs", "--data-dir", folder.string()});
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("damaged"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find((folder / "prefs.db").string()), std::string::npos) << r.err;
  EXPECT_EQ(Snapshot(folder), before);
}

// A running game holds the folder: prefs still reads what it has saved.
TEST_F(CommandTest, PrefsReadsAFolderAGameIsUsing) {
  // Unlike run, which exits 2 on a folder in use, prefs goes on and exits 0. Its notice goes to
  // standard error, so standard output holds the store's lines and nothing else.
  SaveCash(folder / "prefs.db", 5);
  platform::core::DataFolderLock game;
  std::string why;
  ASSERT_EQ(game.Take(folder, why), platform::core::DataFolderLock::Result::Taken) << why;
  const Result r = Greyzone({"prefs", "--data-dir", folder.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "cash\tint\t5\n");
  EXPECT_NE(r.err.find("using"), std::string::npos) << r.err;
}

// Mode 0600 keeps out a reader who is not the file's owner, while 0000 keeps out an unprivileged
// owner too; which one is needed depends on whether the test can make files that belong to another
// user. A refused read must be told apart from damage, since the contents may be sound.
TEST_F(CommandTest, PrefsOnAStoreItMayNotReadIsNotDamage) {
  const auto file = folder / "prefs.db";
  SaveCash(file, 5);
  test::Unprivileged::Give(folder);
  ::chmod(file.c_str(), test::Unprivileged::CanMakeOthersFiles() ? 0600 : 0000);
  const auto before = Snapshot(folder);
  const int result = test::Unprivileged::Run([&] {
    const Result r = Greyzone({"prefs", "--data-dir", folder.string()});
    if (r.status == 0) return 1;
    if (r.err.find("cannot read") == std::string::npos) return 2;
    if (r.err.find("is damaged") != std::string::npos) return 3;
    return 0;
  });
  ::chmod(file.c_str(), 0600);
  EXPECT_EQ(result, 0);
  // Compares the number of files and not their contents: the first snapshot may have been taken at
  // mode 0000, and the mode is 0600 again by now.
  EXPECT_EQ(Snapshot(folder).size(), before.size());
}

// One table of exit statuses: every --help shows it and README holds it word for word.
TEST_F(CommandTest, EveryHelpAndTheReadmeShowTheOneTableOfExitStatuses) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"run", "--help"}, {"prefs", "--help"}, {"play", "--help"}, {"autoplay", "--help"}}) {
    const Result r = Greyzone(args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_NE(r.out.find(kExitStatusTable), std::string::npos) << args[0] << "\n" << r.out;
  }
  std::ifstream in(std::filesystem::path(GZ_SOURCE_DIR) / "README.md");
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A README that cannot be opened reads as empty; stopping here keeps that from looking like a
  // table that differs.
  ASSERT_FALSE(readme.empty());
  EXPECT_NE(readme.find(kExitStatusTable), std::string::npos) << "README's table differs from --help's";
}

// Each status of the table from each command that has it (run's 3 and autoplay's 3 on a disk
// that refuses writes are in the tests below; play's own in the window build's).
TEST_F(CommandTest, EachCommandReturnsTheStatusesOfTheTable) {
  // A path below a regular file cannot be created whatever the user's rights, so the unusable data
  // folder needs no change of modes and fails for root as well.
  const auto notAFolder = folder / "file";
  std::ofstream(notAFolder) << "x";
  std::ofstream(folder / "damaged.db") << "not a database at all, but long enough to look";
  const auto damaged = folder / "damaged";
  std::filesystem::create_directories(damaged);
  // Moved into a folder of its own so that the main folder holds no prefs.db: one case needs a
  // damaged store and another needs none at all.
  std::filesystem::rename(folder / "damaged.db", damaged / "prefs.db");
  const PlayFunction window = [](const PlayRequest&, std::ostream&, std::ostream&) { return 0; };
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;  // on standard error
  } cases[] = {
      {{"run", Script("held.gz", "set int a 1\nexpect int a == 1\n")}, kExitDone, ""},
      {{"run", Script("failed.gz", "expect int a == 1\n")}, kExitNotPassed, "expected int a == 1, got 0"},
      {{"run", Script("bad.gz", "fly\n")}, kExitCannotRun, "unknown command fly"},
      {{"run", "--data-dir", (notAFolder / "data").string(), Script("any.gz", "frames 1\n")},
       kExitStoreUnwritten,
       "cannot use the data folder"},
      {{"prefs", "--data-dir", folder.string()}, kExitDone, "no saved store"},
      {{"prefs", "--data-dir", damaged.string()}, kExitNotPassed, "is damaged"},
      {{"prefs", "--seed", "x"}, kExitCannotRun, "--seed"},
      {{"autoplay", "--levels", "1-1"}, kExitDone, ""},
      {{"autoplay", "--levels", "0-1"}, kExitCannotRun, "--levels"},
      {{"autoplay", "--levels", "1-1", "--data-dir", (notAFolder / "data").string()},
       kExitStoreUnwritten,
       "cannot use the data folder"},
      {{"play"}, kExitDone, ""},
      {{"play", "--size", "0x0"}, kExitCannotRun, "--size"},
  };
  for (const auto& c : cases) {
    const Result r = Greyzone(c.args, window);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.args[1] << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// Autoplay on a data folder whose disk refuses the game's writes: one line, and exit 3 whatever
// the levels did. The store is read-only, or full: its files may not grow past their size.
TEST_F(CommandTest, AutoplayWhoseStoreCannotBeWrittenSaysSoInOneLineAndExits3) {
  for (const bool full : {false, true}) {
    const auto data = folder / (full ? "full" : "read-only");
    SaveCash(data / "prefs.db", 1);
    test::Unprivileged::Give(folder);
    test::Unprivileged::GiveAll(data);
    if (!full) ::chmod((data / "prefs.db").c_str(), 0400);
    std::uintmax_t largest = 0;  // of the store's files: the first frames fit, the later ones do not
    for (const auto& item : std::filesystem::directory_iterator(data))
      largest = std::max(largest, std::filesystem::file_size(item.path()));
    const int result = test::Unprivileged::Run([&] {
      if (full) {
        // By default this signal ends the process at the first write past the limit. Ignored, the
        // write fails with an error instead, which the store can report as it would a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is the size of the largest file already there: writes within that size
        // succeed, and one that would make a file longer is refused. Files opened later fall under
        // it too.
        const rlimit limit{largest, largest};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 99;
      }
      const Result r = Greyzone({"autoplay", "--levels", "1-1", "--data-dir", data.string()});
      // The numbers tell the failures apart: 99 no limit set, 10 and up a wrong status, 20 and up
      // a wrong count of lines, 30 and 31 a wrong message. 40 means that the level's result is
      // missing, which must be printed though nothing could be saved.
      if (r.status != kExitStoreUnwritten) return 10 + r.status;
      if (Lines(r.err).size() != 1) return 20 + static_cast<int>(Lines(r.err).size());
      if (r.err.find("greyzone autoplay: the store in " + data.string() + " could not be written") != 0)
        return 30;
      if (r.err.find("cannot save") == std::string::npos) return 31;
      if (r.out.find("run 1 level 1:") == std::string::npos) return 40;
      return 0;
    });
    ::chmod((data / "prefs.db").c_str(), 0600);
    EXPECT_EQ(result, 0) << (full ? "full" : "read-only");
    // Checked for the read-only store alone: under the size limit some early writes may have
    // reached the file, so its contents are not fixed.
    if (!full) {
      EXPECT_EQ(Greyzone({"prefs", "--data-dir", data.string()}).out, "cash\tint\t1\n");
    }
  }
}

// A data folder that cannot be looked into is not "no saved store": exit 1 with the reason.
TEST_F(CommandTest, PrefsOnADataFolderThatIsAFileExits1WithTheReason) {
  // Looking for prefs.db below a plain file fails with "Not a directory" rather than "no such
  // file". Only the second means that nothing was saved yet, which is exit 0; taking the first for
  // it would hide a mistyped folder.
  std::ofstream(folder / "plain") << "x";
  const Result r = Greyzone({"prefs", "--data-dir", (folder / "plain").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("cannot read"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Not a directory"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace gz::app
