/*
 * Runs PrepareDataFolder and DataFolderLock on real folders below a root that each test makes for
 * itself. The folder tests first set up one starting state (missing, too wide, shared, or a file
 * in its place), then read the permission bits back from disk through ModeOf and, where narrowing
 * is in question, count the captured log lines. The lock test passes one folder between several
 * lock objects, so its steps depend on their order.
 */
#include "platform/core/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/sdk/EventLog.h"
#include "platform/store/StoreTestFolder.h"

namespace platform::core {
namespace {
namespace fs = std::filesystem;
using core::LogSink;

// Keeps the sticky, setuid and setgid bits beside the nine access bits, so 01777 can be compared
// whole. A path that cannot be read gives 0, which matches no mode expected here.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST(DataFolder, EveryFolderItCreatesIsOwnerOnly) {
  store::testing::StoreTestFolder root;
  const fs::path data = root / "share" / "greyzone";
  // With no bits masked, the 0700 seen below can only come from the code under test. The mask
  // belongs to the whole process, so it is put back before the modes are checked.
  const mode_t oldMask = ::umask(0);  // the widest umask there is
  std::string why;
  EXPECT_TRUE(PrepareDataFolder(data, why)) << why;
  ::umask(oldMask);
  EXPECT_EQ(ModeOf(data), 0700u);
  EXPECT_EQ(ModeOf(data.parent_path()), 0700u);
}

// The analytics log is often the first to write in the folder.
TEST(DataFolder, TheAnalyticsLogCreatesItOwnerOnlyToo) {
  store::testing::StoreTestFolder root;
  const fs::path data = root / "greyzone";
  {
    sdk::EventLog log(data);
    log.Add(sdk::EventKind::Analytics, "click_start", "", {});
    ASSERT_TRUE(log.Flush());
  }
  EXPECT_EQ(ModeOf(data), 0700u);
  EXPECT_EQ(ModeOf(data / "analytics.jsonl"), 0600u);
}

TEST(DataFolder, AWiderFolderIsNarrowedOnceWithALogLine) {
  store::testing::StoreTestFolder root;
  const fs::path data = root / "greyzone";
  fs::create_directory(data);
  ::chmod(data.c_str(), 0755);
  LogSink sink;
  std::string why;
  ASSERT_TRUE(PrepareDataFolder(data, why));
  EXPECT_EQ(ModeOf(data), 0700u);
  ASSERT_EQ(sink.Lines().size(), 1u);
  EXPECT_TRUE(sink.Contains(data.string()));
  EXPECT_TRUE(sink.Contains("0755"));
  // The folder is at 0700 by now, so this call has nothing to narrow and the count stays at one.
  ASSERT_TRUE(PrepareDataFolder(data, why));
  EXPECT_EQ(sink.Lines().size(), 1u);
}

// A shared folder such as /tmp is nobody's data folder to narrow.
TEST(DataFolder, ASharedFolderIsLeftAsItIs) {
  store::testing::StoreTestFolder root;
  const fs::path shared = root / "shared";
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  LogSink sink;
  std::string why;
  EXPECT_TRUE(PrepareDataFolder(shared, why));
  EXPECT_EQ(ModeOf(shared), 01777u);
  EXPECT_TRUE(sink.Lines().empty());
}

TEST(DataFolder, AFileInThePlaceOfTheFolderFails) {
  store::testing::StoreTestFolder root;
  std::ofstream(root / "greyzone") << "x";
  std::string why;
  EXPECT_FALSE(PrepareDataFolder(root / "greyzone", why));
  EXPECT_NE(why.find("not a folder"), std::string::npos) << why;
  EXPECT_FALSE(PrepareDataFolder(root / "greyzone" / "below", why));
}

TEST(DataFolderLock, OneGameAtATime) {
  store::testing::StoreTestFolder root;
  const fs::path data = root / "greyzone";
  EXPECT_FALSE(DataFolderLock::InUse(data));
  DataFolderLock first, second;
  std::string why;
  ASSERT_EQ(first.Take(data, why), DataFolderLock::Result::Taken) << why;
  EXPECT_TRUE(DataFolderLock::InUse(data));
  EXPECT_EQ(second.Take(data, why), DataFolderLock::Result::InUse);
  EXPECT_NE(why.find("in use"), std::string::npos) << why;
  EXPECT_FALSE(second.Held());
  // The move carries the hold along: the folder stays in use until moved lets go, though first is
  // still in scope.
  DataFolderLock moved = std::move(first);
  EXPECT_TRUE(DataFolderLock::InUse(data));
  moved.Release();
  EXPECT_FALSE(DataFolderLock::InUse(data));
  EXPECT_EQ(second.Take(data, why), DataFolderLock::Result::Taken) << why;
  EXPECT_EQ(ModeOf(data / DataFolderLock::kFileName), 0600u);
}

}  // namespace
}  // namespace platform::core
