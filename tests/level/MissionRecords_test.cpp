/*
 * Checks how mission records are loaded, matched to a level and copied to the data folder. Load
 * reads the "Missions" resource, shipped or overridden, and gives either all records or nothing
 * plus one logged error. ForLevel picks a record by level number, and WriteCopy puts the records
 * on disk as plain ASCII. The engine is created before any of these calls, since it holds the log
 * and the data folder; only the ForLevel cases do without one.
 */
#include "progress/MissionRecords.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "level/CountDown.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/xml/MissionsXml.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
namespace fs = std::filesystem;
using platform::xml::Missions;

// Counts the error lines of the whole log. Each test makes its own engine, so the count covers
// that test alone. The cast is there to reach log() through the const reference.
int Errors(const engine::Engine& e) {
  int n = 0;
  for (const auto& line : const_cast<engine::Engine&>(e).log().Lines())
    n += line.level == engine::LogLevel::Error;
  return n;
}

class MissionRecordsTest : public ::testing::Test {
 protected:
  // An override outlives the test that set it unless it is cleared, and would then replace the
  // shipped records in the next test.
  ~MissionRecordsTest() override { engine::Resources::ClearOverrides(); }
};

TEST_F(MissionRecordsTest, TheShippedRecordsCoverLevels1To30) {
  engine::Engine run;
  const auto missions = MissionRecords::Load();
  ASSERT_TRUE(missions.has_value());
  ASSERT_EQ(missions->missions.size(), 30u);
  EXPECT_EQ(Errors(run), 0);
  for (int level = 1; level <= 30; ++level) {
    // Levels count from 1 and the records from 0, so level 30 is index 29.
    const auto& m = missions->missions[static_cast<std::size_t>(level - 1)];
    SCOPED_TRACE(level);
    // One objective line more than the completions the scene's objects can raise: the objective
    // box chain of each interior raises two.
    EXPECT_GE(m.objective.size(), 3u);
    // Checks both directions: levels 1 to 5 must have instructions, and levels 6 to 30 must have
    // none.
    EXPECT_EQ(!m.instructions.empty(), level <= 5);  // the tutorial levels explain first
    EXPECT_FALSE(m.mission1.empty());
    EXPECT_FALSE(m.mission2.empty());
    EXPECT_FALSE(m.mission3.empty());
    // More missions done pay more.
    EXPECT_GT(m.cash1, m.cash2);
    EXPECT_GT(m.cash2, m.cash3);
    EXPECT_GT(m.cash3, 0);
    EXPECT_GT(m.xp1, m.xp2);
    EXPECT_GT(m.xp2, m.xp3);
    EXPECT_GT(m.xp3, 0);
  }
}

// Levels 1-10 have fixed kill targets; their first objective names that number.
TEST_F(MissionRecordsTest, FixedLevelObjectivesNameTheirKillTarget) {
  engine::Engine run;
  const auto missions = MissionRecords::Load();
  ASSERT_TRUE(missions.has_value());
  constexpr int kTargets[] = {1, 2, 3, 3, 4, 4, 5, 6, 6, 6};
  for (int level = 1; level <= 10; ++level) {
    const std::string& first = missions->missions[static_cast<std::size_t>(level - 1)].objective.front();
    // Searching backwards from position 0 can match only at the start of the text. The blank after
    // the number matters: without it a target of 1 would also accept "Eliminate 10".
    EXPECT_EQ(first.rfind("Eliminate " + std::to_string(kTargets[level - 1]) + " ", 0), 0u) << first;
  }
}

struct BadResource {
  const char* name;
  std::optional<std::string> text;
};

class UnusableResource : public MissionRecordsTest, public ::testing::WithParamInterface<BadResource> {};

// All four kinds of bad input have to end alike, with no records and exactly one error, so a
// caller needs to test only for an empty result.
TEST_P(UnusableResource, IsOneClearError) {
  engine::Engine run;
  engine::Resources::Override("Missions", GetParam().text);
  EXPECT_FALSE(MissionRecords::Load().has_value());
  EXPECT_EQ(Errors(run), 1);
  EXPECT_TRUE(run.log().Contains("Mission records"));
}

// "wrong_number" is well-formed XML whose value is not a number, so it gets past the tag structure
// and fails on the content. The names become part of the test names, where only letters, digits
// and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableResource,
    ::testing::Values(BadResource{"missing", std::nullopt},
                      BadResource{"truncated", "<Missions><Mission><xp1>3</xp1>"},
                      BadResource{"not_xml", "just text"},
                      BadResource{"wrong_number", "<Missions><Mission><xp1>many</xp1></Mission></Missions>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MissionRecordsForLevel, LevelsPastTheLastReuseTheRecordsCyclically) {
  Missions missions;
  for (int i = 1; i <= 30; ++i) missions.missions.emplace_back().mission1 = "m" + std::to_string(i);
  struct Case {
    int level;
    const char* record;
  };
  // The index is (level - 1) modulo 30: level 45 gives 44 % 30 = 14, which is "m15", and level 60
  // gives 29, "m30". The largest int gives 2147483646 % 30 = 6, "m7", without overflow.
  for (const Case& c : {Case{1, "m1"}, Case{30, "m30"}, Case{31, "m1"}, Case{45, "m15"}, Case{60, "m30"},
                        Case{61, "m1"}, Case{2147483647, "m7"}}) {
    const auto* record = MissionRecords::ForLevel(missions, c.level);
    ASSERT_NE(record, nullptr) << c.level;
    EXPECT_EQ(record->mission1, c.record) << c.level;
  }
  // Levels below 1 and an empty list have no record, and the answer is null, so callers must check
  // before reading.
  EXPECT_EQ(MissionRecords::ForLevel(missions, 0), nullptr);
  EXPECT_EQ(MissionRecords::ForLevel(missions, -3), nullptr);
  EXPECT_EQ(MissionRecords::ForLevel(Missions{}, 1), nullptr);
}

class MissionCopy : public MissionRecordsTest {
 protected:
  MissionCopy() {
    // Process id and test name keep runs side by side out of each other's folder.
    folder = fs::temp_directory_path() / ("gz_missions_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  // The engines are locals of the test bodies, so they are already gone when the folder is
  // removed.
  ~MissionCopy() override { fs::remove_all(folder); }
  // A missing copy reads as empty text and not as a failure.
  std::string ReadCopy() {
    std::ifstream in(folder / "Missions.xml");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path folder;
};

TEST_F(MissionCopy, NonAsciiIsAQuestionMarkInTheCopyButUtf8InTheRecords) {
  engine::EngineConfig config;
  config.dataDir = folder;
  engine::Engine run(std::move(config));
  engine::Resources::Override(
      "Missions",
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><Missions><Mission><objective>Clear the caf\xC3\xA9"
      "</objective><mission1>a</mission1></Mission></Missions>");
  const auto missions = MissionRecords::Load();
  ASSERT_TRUE(missions.has_value());
  EXPECT_EQ(missions->missions[0].objective[0], "Clear the caf\xC3\xA9");
  ASSERT_TRUE(MissionRecords::WriteCopy(*missions));
  const std::string copy = ReadCopy();
  // The two UTF-8 bytes C3 A9 become a single question mark; the "<" right behind it rules out one
  // mark per byte.
  EXPECT_NE(copy.find("Clear the caf?<"), std::string::npos) << copy;
  // The type has to be unsigned: with a signed char, bytes from 0x80 up are negative and would
  // pass.
  for (unsigned char ch : copy) EXPECT_LT(ch, 0x80);
}

// A copy that already holds the records is left alone; any other is replaced.
TEST_F(MissionCopy, OnlyAChangedCopyIsRewritten) {
  engine::EngineConfig config;
  config.dataDir = folder;
  engine::Engine run(std::move(config));
  const auto missions = MissionRecords::Load();
  ASSERT_TRUE(missions.has_value());
  // A file that is put in place of another has a different inode number, so an equal number means
  // the old file is still there. 0 stands for no file, which the check on first excludes.
  const auto inode = [&] {
    struct stat st {};
    return ::stat((folder / "Missions.xml").c_str(), &st) == 0 ? st.st_ino : 0;
  };
  ASSERT_TRUE(MissionRecords::WriteCopy(*missions));
  const auto first = inode();
  ASSERT_NE(first, 0u);
  ASSERT_TRUE(MissionRecords::WriteCopy(*missions));
  EXPECT_EQ(inode(), first);
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // WriteCopy compares. It is a valid file with other records, which do not contain "caf?".
  std::ofstream(folder / "Missions.xml") << "<Missions><Mission><xp1>1</xp1></Mission></Missions>";
  ASSERT_TRUE(MissionRecords::WriteCopy(*missions));
  EXPECT_NE(ReadCopy().find("caf?"), std::string::npos);
}

// The same records in other bytes (an older build's UTF-8 copy) are not the copy: it is rewritten.
TEST_F(MissionCopy, AnEarlierCopyOfTheSameRecordsInOtherBytesIsRewrittenAsAscii) {
  engine::EngineConfig config;
  config.dataDir = folder;
  engine::Engine run(std::move(config));
  const auto missions = MissionRecords::Load();
  ASSERT_TRUE(missions.has_value());
  // Binary mode keeps the bytes exactly as serialised. The records are equal to the loaded ones,
  // so the rewrite can only come from comparing bytes.
  std::ofstream(folder / "Missions.xml", std::ios::binary) << platform::xml::SerializeMissions(*missions);
  ASSERT_TRUE(MissionRecords::LoadAndCopy().has_value());
  const std::string copy = ReadCopy();
  EXPECT_EQ(copy, platform::xml::MissionsCopyText(*missions));
  EXPECT_TRUE(copy.starts_with("<?xml version=\"1.0\" encoding=\"us-ascii\"?>")) << copy.substr(0, 60);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
      << "no temporary left";
}

TEST_F(MissionCopy, ARunWithoutDataFolderWritesNoCopy) {
  engine::Engine run;
  const auto missions = MissionRecords::Load();
  ASSERT_TRUE(missions.has_value());
  // The result is false, not an error to stop on: the loaded records stay usable.
  EXPECT_FALSE(MissionRecords::WriteCopy(*missions));
}

}  // namespace
}  // namespace gz::test
