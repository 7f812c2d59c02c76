#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/store/PowerCutVfs.h"
#include "platform/store/StoreTestFolder.h"
#include "support/Unprivileged.h"

namespace platform::store {
namespace {
namespace fs = std::filesystem;
using engine::LogSink;
using gz::test::Unprivileged;

class SqliteStoreTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::unique_ptr<SqliteStore> Open() const { return SqliteStore::Open(file); }

  testing::StoreTestFolder folder;
  // Built from folder, so it has to be declared after it: members are initialized in the order of
  // their declaration.
  fs::path file = folder / "prefs.db";
};

// Floats are compared by their bits because == calls a NaN different from itself and 0.0f equal to
// -0.0f.
std::uint32_t Bits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

// Keeps only the permission bits. A path that can't be read gives 0, which matches none of the
// modes expected here, so a missing file fails the comparison.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

TEST_F(SqliteStoreTest, AFrameSurvivesClosingAndReopening) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("cash", 200);
    store->SetFloat("MouseSensitivity", 0.6f);
    store->SetString("energyTime", "12/31/2025 11:59:59 PM");
    store->EndFrame();
  }
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("cash"), 200);
  EXPECT_EQ(store->GetFloat("MouseSensitivity"), 0.6f);
  EXPECT_EQ(store->GetString("energyTime"), "12/31/2025 11:59:59 PM");
  EXPECT_EQ(store->GetFloat("cash", -1.0f), -1.0f);  // the type comes back too
  EXPECT_EQ(store->Entries().size(), 3u);
}

TEST_F(SqliteStoreTest, AFrameOfManyKeysOfEveryTypeComesBackWhole) {
  std::vector<Entry> expected;
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    for (int frame = 0; frame < 2; ++frame) {
      for (int i = 0; i < 75; ++i) {
        const std::string key = "key" + std::to_string(i);
        // Adding the frame number gives each key another type in the second frame. For example,
        // key0 is first the int 0 and then the float 0.25, and key2 is first a string and then the
        // int 2001.
        switch ((i + frame) % 3) {
          case 0:
            store->SetInt(key, i * 1000 + frame);
            break;
          case 1:
            store->SetFloat(key, static_cast<float>(i) + 0.25f * static_cast<float>(frame));
            break;
          default:
            store->SetString(key, key + " in frame " + std::to_string(frame));
            break;
        }
      }
      store->EndFrame();
    }
    // Taken from the open store before it closes, as the state the reopened one must match.
    // Entries() is sorted by key, so both lists can be compared by position.
    expected = store->Entries();
  }
  auto store = Open();
  ASSERT_NE(store, nullptr);
  const auto entries = store->Entries();
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].key, expected[i].key);
    EXPECT_EQ(entries[i].value, expected[i].value) << entries[i].key;
  }
}

TEST_F(SqliteStoreTest, ClosingKeepsWritesOfAFrameThatDidNotEnd) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    // There is no EndFrame, so the value reaches the disk only if closing the store saves what is
    // pending.
    store->SetInt("gold", 20);
  }
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("gold"), 20);
}

TEST_F(SqliteStoreTest, FramesAreCommittedInOrderSoTheLastOneWins) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    for (int frame = 1; frame <= 50; ++frame) {
      store->SetInt("level", frame);
      store->SetInt("level", frame * 10);  // last write of the frame wins
      store->EndFrame();
    }
    // Commits run behind the frames, so the count is final only after this. Each of the fifty
    // frames counts as its own batch, and the last value is 50 * 10 = 500.
    store->Drain();
    EXPECT_EQ(store->CommittedBatches(), 50u);
  }
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("level"), 500);
}

TEST_F(SqliteStoreTest, FloatsComeBackBitExact) {
  const float cases[] = {
      0.6f,
      1.7672256e9f,  // a date in seconds since 1970: a float holds it only to a multiple of 128
      1.0f / 3.0f,
      -0.0f,
      std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::max(),
      -std::numeric_limits<float>::infinity(),
      std::bit_cast<float>(std::uint32_t{0x7fc01234}),  // NaN with a payload
  };
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    // The index is part of the key, so f1 is the date that the remainder check below reads.
    for (std::size_t i = 0; i < std::size(cases); ++i) store->SetFloat("f" + std::to_string(i), cases[i]);
  }
  auto store = Open();
  ASSERT_NE(store, nullptr);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(Bits(store->GetFloat("f" + std::to_string(i))), Bits(cases[i])) << "row " << i;
  // Between 2^30 and 2^31 a float moves in steps of 2^(30-23) = 128, and 1767225600 is 13806450 *
  // 128, so no remainder may be left.
  EXPECT_EQ(std::fmod(static_cast<double>(store->GetFloat("f1")), 128.0), 0.0);
}

TEST_F(SqliteStoreTest, SavedValuesRewrittenUnchangedMakeNoBatch) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("spin", 1);
    store->SetFloat("date", 1.7672256e9f);
    store->SetString("spinTime", "1/1/2026 1:00:00 AM");
  }
  auto store = Open();
  ASSERT_NE(store, nullptr);
  store->SetInt("spin", 1);
  store->SetFloat("date", 1.7672256e9f);
  store->SetString("spinTime", "1/1/2026 1:00:00 AM");
  store->EndFrame();
  store->Drain();
  // The count starts at zero for each opened store. Zero here means that the rewritten values were
  // compared with those loaded from disk, not just with earlier writes of this store.
  EXPECT_EQ(store->CommittedBatches(), 0u);
}

TEST_F(SqliteStoreTest, CreatesItsFolderAndFilesOwnerOnly) {
  // Neither folder exists yet, so opening has to create both, and both modes are checked below.
  const fs::path nested = folder / "data" / "greyzone" / "prefs.db";
  {
    auto store = SqliteStore::Open(nested);
    ASSERT_NE(store, nullptr);
    store->SetInt("cash", 1);
    store->EndFrame();
    store->Drain();
    EXPECT_EQ(ModeOf(nested), 0600u);
    // Checked while the store is open and after Drain, when the commit has created the log.
    EXPECT_EQ(ModeOf(fs::path(nested) += "-wal"), 0600u);
    EXPECT_EQ(ModeOf(nested.parent_path()), 0700u);
    EXPECT_EQ(ModeOf(nested.parent_path().parent_path()), 0700u);
  }
  // The mode of a file that is already there is the player's: opening leaves it alone.
  for (const mode_t mode : {0644u, 0400u}) {
    ::chmod(nested.c_str(), mode);
    auto store = SqliteStore::Open(nested);
    ASSERT_NE(store, nullptr);
    // This has to hold for 0400 too: a file without write permission must still open and give its
    // values.
    EXPECT_EQ(store->GetInt("cash"), 1);
    EXPECT_EQ(ModeOf(nested), mode);
  }
}

// Unreadable files: each row spoils a store of many keys in its own way.
struct Damage {
  const char* name;
  // Gets the path of a store that is already closed.
  std::function<void(const fs::path&)> apply;
};

// Replaces bytes in place. The fixed seed gives the same bytes on every run, and opening for input
// as well as output keeps the rest of the file, which output alone would truncate.
void WriteBytesAt(const fs::path& file, std::streamoff offset, std::size_t count) {
  std::mt19937 random(7);
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  out.seekp(offset);
  for (std::size_t i = 0; i < count; ++i) out.put(static_cast<char>(random()));
}

TEST_F(SqliteStoreTest, AnUnreadableFileIsMovedAsideLoggedAndReplacedByAFreshStore) {
  // The second row overwrites bytes 8192 to 12287, the third block of 4096. The other two replace
  // the whole content and cut the file in half.
  const Damage damages[] = {
      {"garbage bytes",
       [](const fs::path& f) {
         fs::resize_file(f, 0);
         fs::resize_file(f, 8192);
         WriteBytesAt(f, 0, 8192);
       }},
      {"corrupted page", [](const fs::path& f) { WriteBytesAt(f, std::streamoff{2} * 4096, 4096); }},
      {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Each row has its own folder, so exactly one file set aside can be expected.
    testing::StoreTestFolder here;
    const fs::path store = here / "prefs.db";
    {
      auto good = SqliteStore::Open(store);
      ASSERT_NE(good, nullptr);
      for (int i = 0; i < 400; ++i)
        good->SetString("key" + std::to_string(i), "value of key " + std::to_string(i));
    }
    // Makes sure that the data has reached the main file and that the block at 8192 lies inside
    // it. Otherwise the damage would only lengthen the file.
    ASSERT_GT(fs::file_size(store), 3u * 4096);
    damage.apply(store);
    std::ifstream in(store, std::ios::binary);
    // Read before the store is opened, since opening moves the file. The copy set aside must match
    // these bytes exactly. The extra parentheses keep the line from being parsed as a function
    // declaration.
    const std::string damaged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    LogSink sink;
    auto fresh = SqliteStore::Open(store);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->Entries().empty());

    const auto aside = here.Starting("prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0], std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), damaged);
    // One event gives one line, which names both the old path and the new one so that the player
    // can find the file.
    ASSERT_EQ(sink.Lines().size(), 1u);
    EXPECT_EQ(sink.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(sink.Contains(store.string()));
    EXPECT_TRUE(sink.Contains(aside[0].string()));

    // The replacement must be a working store: the value is saved on closing and read by another
    // open.
    fresh->SetInt("cash", 5);
    fresh.reset();
    EXPECT_EQ(SqliteStore::Open(store)->GetInt("cash"), 5);
  }
}

TEST_F(SqliteStoreTest, AsideNamesDoNotOverwriteEachOther) {
  for (int i = 0; i < 3; ++i) {
    // Overwrites the store made in the round before. The rounds follow closely, so names built
    // from the clock's seconds alone could repeat, and three separate files must remain.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a database, attempt " << i;
    LogSink sink;
    EXPECT_NE(Open(), nullptr);
  }
  EXPECT_EQ(folder.Starting("prefs.db.corrupt-").size(), 3u);
}

// Locked is not damaged: a store another process holds is left alone, never moved aside.
TEST_F(SqliteStoreTest, AStoreLockedByAnotherProcessIsNotMovedAside) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("level", 12);
  }
  // A plain SQLite connection plays the other process. Exclusive locking mode makes it hold its
  // lock until it is closed.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    LogSink sink;
    EXPECT_EQ(Open(), nullptr);
    EXPECT_TRUE(sink.Contains("in use by another process"));
  }
  EXPECT_TRUE(folder.Starting("prefs.db.corrupt-").empty());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  // In exclusive locking mode COMMIT does not give up the lock; closing the connection does, and
  // then the store opens again.
  sqlite3_close(other);
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("level"), 12);
}

// A damaged file with a WAL beside it: the WAL holds the latest commits, so it is kept with the file
// (next to a fresh file SQLite would delete it).
TEST_F(SqliteStoreTest, TheWriteAheadLogGoesAsideWithTheFile) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 400; ++i)
      store->SetString("key" + std::to_string(i), "value of key " + std::to_string(i));
  }
  // A later commit that is still in the WAL, as a crash leaves it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // The last connection to close normally copies the WAL into the file and deletes it. This
  // setting leaves it there with the commit inside.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('cash', 0, 999)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const fs::path wal = fs::path(file) += "-wal";
  ASSERT_GT(fs::file_size(wal), 0u);
  // SQLite reads a page from the WAL if it is there, so damage to such a page in the main file
  // would stay hidden. The last page is chosen to avoid that.
  WriteBytesAt(file, static_cast<std::streamoff>(fs::file_size(file) - 4096), 4096);  // a page the WAL lacks
  // Confirms that the damage shows even with the WAL beside the file, as the rest of the test
  // depends on it.
  ASSERT_NE(testing::IntegrityCheck(file), "ok");

  LogSink sink;
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->Entries().empty());
  auto aside = folder.Starting("prefs.db.corrupt-");
  ASSERT_EQ(aside.size(), 2u);  // the file and its WAL
  std::sort(aside.begin(), aside.end());
  // The shorter name sorts first, so the file comes before its log. SQLite finds a WAL by the name
  // of its file, so the two must keep matching names to be opened together later.
  EXPECT_EQ(aside[1], fs::path(aside[0]) += "-wal");
  store->SetInt("gold", 3);
  store.reset();
  EXPECT_EQ(Open()->GetInt("gold"), 3);
}

// Commits that keep appending to a growing log make every fsync commit a new file size as well: the
// log is checkpointed and written again from its start, so it stops growing.
TEST_F(SqliteStoreTest, TheLogIsReusedFromItsStartSoItStopsGrowing) {
  auto store = Open();
  ASSERT_NE(store, nullptr);
  // These stay pending and go into the first frame below, so that later frames rewrite existing
  // rows.
  for (int k = 0; k < 200; ++k) store->SetInt("key" + std::to_string(k), 0);
  const fs::path log = fs::path(file) += "-wal";
  int round = 0;
  // The round number runs on through both calls, so every frame brings new values and makes a
  // batch. The factor 17 spreads the ten keys over the table: round 0 writes key0, key17 and so on
  // to key153.
  const auto frames = [&](int count) {
    for (int frame = 0; frame < count; ++frame, ++round) {
      for (int k = 0; k < 10; ++k) store->SetInt("key" + std::to_string((k * 17 + round) % 200), round);
      store->EndFrame();
      store->Drain();  // one commit each
    }
  };
  frames(120);
  // The first 120 commits bring the log to its full size. If it is reused from its start, another
  // 120 leave that size unchanged.
  const auto size = fs::file_size(log);
  frames(120);
  EXPECT_EQ(fs::file_size(log), size);
  EXPECT_LE(size, std::uintmax_t{1} << 20);
  store.reset();
  EXPECT_TRUE(fs::exists(log)) << "the log file is kept for the next open";
  // After 240 frames round is 240. The last frame, 239, wrote key39 as its first key, since 239 %
  // 200 is 39, so 239 is expected there.
  EXPECT_EQ(Open()->GetInt("key" + std::to_string((round - 1) % 200)), round - 1);
}

// Not damage: a file the player cannot write, or a folder that refuses new files, is reported as
// "cannot write" and stays where it is; nothing goes aside.
TEST_F(SqliteStoreTest, PermissionErrorsAreNotDamage) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("cash", 7);
  }
  // arrange takes the rights away and undo gives them back, so that the next row and the reopening
  // below find a usable folder.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<void()> undo;
  };
  const Case cases[] = {
      // Root can make a file that belongs to someone else; anyone else takes every right away instead.
      {"a file owned by someone else",
       [&] {
         Unprivileged::Give(folder.path);
         ::chmod(file.c_str(), Unprivileged::CanMakeOthersFiles() ? 0600 : 0000);
       },
       [&] { ::chmod(file.c_str(), 0600); }},
      // (Without its log files: with them beside it, the store works in such a folder.)
      {"a folder that takes no new files",
       [&] {
         for (const char* log : {"-wal", "-shm"}) fs::remove(fs::path(file) += log);
         // Mode 0500 on the next line allows listing and entering the folder but not creating
         // files in it.
         Unprivileged::GiveAll(folder.path);
         ::chmod(folder.path.c_str(), 0500);
       },
       [&] { ::chmod(folder.path.c_str(), 0700); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    // The result tells which check failed: 1 if the store opened, 2 if the message is missing, 3
    // if the file was treated as damaged.
    const int result = Unprivileged::Run([&] {
      LogSink sink;
      if (SqliteStore::Open(file) != nullptr) return 1;
      if (!sink.Contains("cannot write")) return 2;
      if (sink.Contains("moved it aside")) return 3;
      return 0;
    });
    // Comes before the checks, so a failed one can't leave the folder without its rights.
    c.undo();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(folder.Starting("prefs.db.corrupt-").empty());
    // arrange may have changed the owner. The file goes back to the user running the test before
    // it is opened and before the next row starts.
    ASSERT_EQ(::chown(file.c_str(), ::geteuid(), ::getegid()), 0);
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("cash"), 7);
  }
}

// A store made read-only on purpose is read; each frame's changes stay pending, and the failure is
// reported once, not for every retry.
TEST_F(SqliteStoreTest, AReadOnlyStoreReportsItsFailedSavesOnceAndKeepsThemPending) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("cash", 7);
  }
  Unprivileged::GiveAll(folder.path);
  ::chmod(file.c_str(), 0400);
  const int result = Unprivileged::Run([&] {
    LogSink sink;
    auto store = SqliteStore::Open(file);
    if (store == nullptr) return 1;
    if (store->GetInt("cash") != 7) return 2;
    int reports = 0;
    std::string report;
    // Registered before the first frame, so no report can be missed.
    store->OnSaveProblem([&](const std::string& message) {
      ++reports;
      report = message;
    });
    for (int frame = 1; frame <= 3; ++frame) {
      store->SetInt("cash", 7 + frame);
      store->EndFrame();
      // Waiting in every frame makes each save fail on its own, which gives the store three
      // occasions to report.
      store->Drain();
    }
    // The count is part of the result: 10 means that nothing was reported, 13 that every frame
    // was.
    if (reports != 1) return 10 + reports;
    if (report.find("cannot save") == std::string::npos || report.find(file.string()) == std::string::npos)
      return 4;
    if (store->UnsavedBatches() != 3) return 5;
    // Reads follow the latest write, 7 + 3 = 10, though none of the three frames was saved.
    if (store->GetInt("cash") != 10) return 6;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ModeOf(file), 0400u);
  ::chmod(file.c_str(), 0600);
  // The disk still holds the value from before the file became read-only.
  EXPECT_EQ(Open()->GetInt("cash"), 7);
}

TEST_F(SqliteStoreTest, NoFileCanBeCreatedGivesNullAndSaysWhy) {
  // A regular file stands where the path below needs a folder, so that folder can't be created.
  std::ofstream(folder / "file") << "x";
  LogSink sink;
  EXPECT_EQ(SqliteStore::Open(folder / "file" / "prefs.db"), nullptr);
  EXPECT_TRUE(sink.Contains((folder / "file").string()));
}

// The disk refusing writes: files may not grow past their present size (as when the disk is full).
class FileSizeLimit {
 public:
  // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored the write fails with an error instead. This must come before the limit is set, and the
  // limit then holds for every file the process writes.
  FileSizeLimit(rlim_t size) : oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    // Only the soft limit is lowered. A process may raise that again up to the hard limit without
    // special rights, which Lift needs.
    limit.rlim_cur = size;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Covers a test that stops at a failed ASSERT. After an explicit Lift it only sets the same
  // values again.
  ~FileSizeLimit() { Lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  void Lift() {
    // The limit goes first: with the default handler back while it still held, a write past it
    // would end the process.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
  }

 private:
  rlimit old{};
  void (*oldHandler)(int);
};

TEST_F(SqliteStoreTest, AFailedCommitIsLoggedAndItsBatchRetriedLater) {
  auto store = Open();
  ASSERT_NE(store, nullptr);
  store->SetInt("cash", 1);
  store->EndFrame();
  store->Drain();
  ASSERT_EQ(store->CommittedBatches(), 1u);

  const std::string big(std::size_t{64} * 1024, 'x');
  LogSink sink;
  // Both files may be rewritten within their present size, but the 64 KiB string needs one to
  // grow. Declared after store, so on an early exit the limit is lifted before the store closes
  // and saves.
  FileSizeLimit full(std::max(fs::file_size(file), fs::file_size(fs::path(file) += "-wal")));
  store->SetString("big", big);
  store->SetInt("cash", 2);
  store->EndFrame();
  store->Drain();  // returns although the batch could not be written
  EXPECT_EQ(store->CommittedBatches(), 1u);
  EXPECT_TRUE(sink.Contains("cannot save")) << "nothing logged";
  // The failed save must not take the new value out of memory.
  EXPECT_EQ(store->GetInt("cash"), 2);
  // More frames queue up behind it, rewriting the same keys; they are later written together.
  for (int frame = 3; frame <= 5; ++frame) {
    for (int k = 0; k < 20; ++k) store->SetInt("k" + std::to_string(k), frame);
    store->EndFrame();
  }
  store->Drain();
  EXPECT_EQ(store->CommittedBatches(), 1u);

  full.Lift();
  store->EndFrame();  // no change, but the next frame tries again
  // The retry runs behind the frame, so the test polls for up to 500 * 10 ms, or five seconds.
  for (int i = 0; i < 500 && store->CommittedBatches() < 5; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The first commit, the batch that failed and the three queued frames. They count one by one
  // even when written together, and the frame without changes adds nothing.
  EXPECT_EQ(store->CommittedBatches(), 5u);
  store->Drain();
  EXPECT_TRUE(sink.Contains("works again"));
  store.reset();

  auto reopened = Open();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetString("big"), big);
  EXPECT_EQ(reopened->GetInt("cash"), 2);
  // When the queued frames are merged, the value of the last one, 5, must win for each key.
  for (int k = 0; k < 20; ++k) EXPECT_EQ(reopened->GetInt("k" + std::to_string(k)), 5) << k;
}

// Only "no such file" is a missing store: a path that cannot be looked up says why, for `prefs`.
TEST_F(SqliteStoreTest, ReadSavedTellsAMissingStoreFromOneItCannotLookUp) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("cash", 7);
  }
  std::ofstream(folder / "plain") << "x";
  EXPECT_EQ(SqliteStore::ReadSaved(folder / "none" / "prefs.db").status, SqliteStore::Saved::Status::Missing);
  const SqliteStore::Saved throughAFile = SqliteStore::ReadSaved(folder / "plain" / "prefs.db");
  EXPECT_EQ(throughAFile.status, SqliteStore::Saved::Status::CannotRead);
  EXPECT_NE(throughAFile.why.find("Not a directory"), std::string::npos) << throughAFile.why;

  // A folder the player may not look into (root could, so the child runs as someone else).
  Unprivileged::GiveAll(folder.path);
  ::chmod(folder.path.c_str(), 0600);
  const int result = Unprivileged::Run([&] {
    const SqliteStore::Saved saved = SqliteStore::ReadSaved(file);
    if (saved.status != SqliteStore::Saved::Status::CannotRead) return 10 + static_cast<int>(saved.status);
    if (saved.why.find("Permission denied") == std::string::npos) return 2;
    return 0;
  });
  ::chmod(folder.path.c_str(), 0700);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(SqliteStore::ReadSaved(file).entries.size(), 1u);
}

// Drain, as at shutdown, tries a failed commit again: a disk that failed once still gets the
// frames, and only one that keeps failing leaves them unsaved (and says so when the store closes).
TEST_F(SqliteStoreTest, DrainRetriesAFailedCommitAndGivesUpOnlyOnADiskThatKeepsFailing) {
  testing::PowerCutVfs vfs;
  auto store = Open();
  ASSERT_NE(store, nullptr);
  LogSink sink;
  vfs.FailNextWrites(1);
  store->SetInt("cash", 1);
  store->EndFrame();
  store->Drain();
  EXPECT_EQ(vfs.Refused(), 1);
  EXPECT_EQ(store->UnsavedBatches(), 0u) << "one failed write lost the frame";

  vfs.FailNextWrites(1000);
  store->SetInt("cash", 2);
  store->EndFrame();
  store->Drain();  // returns, though nothing could be written
  EXPECT_GT(vfs.Refused(), 2) << "not tried again";
  EXPECT_EQ(store->UnsavedBatches(), 1u);
  store.reset();
  EXPECT_TRUE(sink.Contains("could not be saved"));

  // The last frame, written only as the store closes, meets one failure.
  vfs.FailNextWrites(0);
  store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("cash"), 1);
  sink.Clear();
  store->SetInt("cash", 3);
  vfs.FailNextWrites(1);
  store.reset();
  EXPECT_FALSE(sink.Contains("could not be saved"));
  EXPECT_EQ(Open()->GetInt("cash"), 3);
}

}  // namespace
}  // namespace platform::store
