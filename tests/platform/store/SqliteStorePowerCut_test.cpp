// Power cuts, simulated: real game frames write to the store through PowerCutVfs, and for every write
// and sync it recorded the files are rebuilt as a power cut at that moment leaves them, then opened
// with the real VFS. The store must hold exactly one whole committed frame, the latest one synced.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/store/PowerCutDisk.h"
#include "platform/store/PowerCutVfs.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestFolder.h"

namespace platform::store {
namespace {
namespace fs = std::filesystem;
using testing::PowerCutDisk;
using testing::PowerCutVfs;
using Kind = PowerCutVfs::Record::Kind;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 300;

std::string Describe(const std::vector<Entry>& entries) {
  for (const Entry& e : entries)
    if (e.key == "pc.frame") return "frame " + std::to_string(std::get<int>(e.value));
  return entries.empty() ? "nothing"
                         : "a state before the first frame (" + std::to_string(entries.size()) + " keys)";
}

bool Same(const std::vector<Entry>& a, const std::vector<Entry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].key != b[i].key || a[i].value.index() != b[i].value.index()) return false;
    if (const float* f = std::get_if<float>(&a[i].value)) {
      if (std::bit_cast<std::uint32_t>(*f) != std::bit_cast<std::uint32_t>(std::get<float>(b[i].value)))
        return false;
    } else if (a[i].value != b[i].value) {
      return false;
    }
  }
  return true;
}

// One live run: the store opened through the VFS, then the engine running a scene. After every
// step the test waits for the store (so each frame's changes are one commit) and notes, in the
// log, which state the store has now promised: states[n] follows the note n.
struct Recording {
  std::vector<PowerCutVfs::Record> log;
  std::vector<std::string> paths;
  std::vector<std::vector<Entry>> states;
  std::string problem;  // the run itself went wrong
};

Recording Record(const fs::path& folder, const std::function<void()>& arrange, int scene) {
  Recording out;
  PowerCutVfs vfs;
  auto opened = SqliteStore::Open(folder / SqliteStore::kFileName);
  if (opened == nullptr) {
    out.problem = "the store did not open";
    return out;
  }
  SqliteStore* disk = opened.get();
  vfs.Mark(0);
  out.states.emplace_back();  // just opened: nothing saved
  const auto promised = [&] {
    disk->EndFrame();
    disk->Drain();
    vfs.Mark(static_cast<std::int64_t>(out.states.size()));
    out.states.push_back(disk->Entries());
  };
  {
    engine::EngineConfig config;
    config.store = std::move(opened);
    engine::Engine run(std::move(config));
    promised();  // whatever the start wrote
    arrange();
    promised();
    run.LoadScene(scene);
    // Frame 0 loads the scene (the load drains the store first, so nothing of the test's may be
    // pending then); every later frame also sets keys of every type, so a frame torn between rows
    // shows.
    for (int frame = 0; frame <= kFrames && out.problem.empty(); ++frame) {
      const std::uint64_t before = disk->CommittedBatches();
      if (frame > 0) {
        engine::PlayerPrefs::SetInt("pc.frame", frame);
        engine::PlayerPrefs::SetFloat("pc.time", static_cast<float>(frame) * kFrame);
        engine::PlayerPrefs::SetString("pc.note",
                                       "frame " + std::to_string(frame) + std::string(frame % 97, '.'));
      }
      run.Step(kFrame);
      promised();
      if (disk->CommittedBatches() > before + 1)
        out.problem = "frame " + std::to_string(frame) + " made " +
                      std::to_string(disk->CommittedBatches() - before) + " commits, not one";
      if (disk->UnsavedBatches() != 0) out.problem = "frame " + std::to_string(frame) + " was not saved";
    }
  }  // the engine drains and closes the store: those writes are swept too
  vfs.Mark(static_cast<std::int64_t>(out.states.size()));
  out.states.push_back(out.states.back());
  out.log = vfs.Log();
  out.paths = vfs.Paths();
  return out;
}

bool IsWal(const std::vector<std::string>& paths, int file) {
  return file >= 0 && std::string_view(paths[static_cast<std::size_t>(file)]).ends_with("-wal");
}

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// By window between two notes, the log index of the sync that makes its frame durable, or kNone.
// The store made at most one commit of a frame there (Record checks it): it is durable at the first
// sync of the log after the log frame that commits it (the one whose header holds the database
// size). What else the window holds (a checkpoint, a log started over) does not move that point.
std::vector<std::size_t> DurablePoints(const Recording& rec) {
  std::vector<std::size_t> durableAt;
  std::int64_t pageSize = 4096;
  std::size_t commitFrame = kNone, sync = kNone;
  for (std::size_t i = 0; i <= rec.log.size(); ++i) {
    if (i == rec.log.size() || rec.log[i].kind == Kind::Mark) {
      durableAt.push_back(sync);
      commitFrame = sync = kNone;
      continue;
    }
    const PowerCutVfs::Record& r = rec.log[i];
    if (!IsWal(rec.paths, r.file)) continue;
    const auto be32 = [&](std::size_t at) {
      return std::int64_t{r.bytes[at]} << 24 | std::int64_t{r.bytes[at + 1]} << 16 |
             std::int64_t{r.bytes[at + 2]} << 8 | std::int64_t{r.bytes[at + 3]};
    };
    if (r.kind == Kind::Write && r.offset == 0 && r.bytes.size() == 32) pageSize = be32(8);
    if (r.kind == Kind::Write && r.bytes.size() == 24 && r.offset >= 32 &&
        (r.offset - 32) % (24 + pageSize) == 0 && be32(4) != 0 && commitFrame == kNone)
      commitFrame = i;
    if (r.kind == Kind::Sync && commitFrame != kNone && sync == kNone) sync = i;
  }
  return durableAt;
}

// A frame's commit, from the start of its window to the sync that makes it durable: writes of the
// log and that one sync, nothing else (no log header synced first, no checkpoint). Returns the
// first window where that does not hold, with what it held, or "".
std::string FirstCommitNotOneSync(const Recording& rec, std::size_t firstFrameWindow) {
  const std::vector<std::size_t> durableAt = DurablePoints(rec);
  std::size_t window = 0, start = 0;
  for (std::size_t i = 0; i < rec.log.size(); ++i) {
    if (rec.log[i].kind != Kind::Mark) continue;
    ++window;
    start = i + 1;
    if (window < firstFrameWindow || window >= durableAt.size() || durableAt[window] == kNone) continue;
    int syncs = 0, others = 0;
    for (std::size_t j = start; j <= durableAt[window]; ++j) {
      const PowerCutVfs::Record& r = rec.log[j];
      if (r.kind == Kind::Sync) ++syncs;
      if (!IsWal(rec.paths, r.file) || (r.kind != Kind::Write && r.kind != Kind::Sync)) ++others;
    }
    if (syncs != 1 || others != 0)
      return "window " + std::to_string(window) + ": " + std::to_string(syncs) + " syncs, " +
             std::to_string(others) + " other operations";
  }
  return "";
}

struct SweepResult {
  int cuts = 0;    // points swept
  int opened = 0;  // distinct disks opened
  std::vector<std::string> failures;
};

// Every write, truncation and sync of the log (and the end) as a cut, each with and without a torn
// last write and with the folder's unsynced changes kept and lost. A disk already checked with the
// same expectation is not opened again.
SweepResult Sweep(const Recording& rec, const fs::path& checkFolder) {
  SweepResult result;
  PowerCutDisk disk(rec.log, rec.paths);
  std::unordered_set<std::string> checked;
  const std::vector<std::size_t> durableAt = DurablePoints(rec);
  std::size_t window = 0;
  std::int64_t promised = 0;  // the state whose Drain returned (0: the store just opened, empty)
  std::int64_t synced = 0;    // the latest state whose commit reached a sync of the log
  const std::string walName = std::string(SqliteStore::kFileName) + "-wal";
  for (std::size_t cut = 0; cut <= rec.log.size(); ++cut) {
    if (cut > 0) {  // what the record before the cut changes for it
      const PowerCutVfs::Record& r = rec.log[cut - 1];
      if (cut - 1 == durableAt[window]) synced = promised + 1;
      if (r.kind == Kind::Mark) {
        promised = r.offset;
        synced = std::max(synced, promised);
        ++window;
      }
    }
    if (cut < rec.log.size() && (rec.log[cut].kind == Kind::Mark || rec.log[cut].kind == Kind::Opened))
      continue;  // no disk operation to cut at
    disk.ApplyUntil(cut);
    ++result.cuts;
    for (int variant = 0; variant < 4; ++variant) {
      const PowerCutDisk::Cut how{(variant & 1) != 0, (variant & 2) != 0};
      if (how.tear && !disk.CanTear()) continue;
      if (how.folderChangesLost && !disk.FolderChanged()) continue;
      // A log whose name the cut loses takes every commit in it along: only what the store had
      // promised may be there, and it must be.
      const bool walLost = !disk.Present(walName, how) && disk.Present(walName, {});
      const auto expected = static_cast<std::size_t>(walLost ? promised : synced);
      std::string key = std::to_string(expected);
      for (const auto& [name, bytes] : disk.Render(how)) {
        const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        key += '\0' + name + '\0' + std::to_string(bytes.size()) + '\0' +
               std::to_string(std::hash<std::string_view>{}(content));
      }
      if (!checked.insert(std::move(key)).second) continue;
      ++result.opened;
      disk.WriteTo(checkFolder, how);
      const std::string where = "cut before record " + std::to_string(cut) + " of " +
                                std::to_string(rec.log.size()) + (how.tear ? ", last write torn" : "") +
                                (how.folderChangesLost ? ", folder changes lost" : "") + ": ";
      engine::LogSink sink;
      auto store = SqliteStore::Open(checkFolder / SqliteStore::kFileName);
      if (store == nullptr) {
        result.failures.push_back(where + "the store did not open");
      } else {
        const std::vector<Entry> held = store->Entries();
        if (!Same(held, rec.states[expected]))
          result.failures.push_back(where + "holds " + Describe(held) + ", expected " +
                                    Describe(rec.states[expected]));
        store.reset();
      }
      if (!sink.Lines().empty()) result.failures.push_back(where + "logged: " + sink.Lines().front().text);
      if (result.failures.size() >= 5) return result;
    }
  }
  return result;
}

void ExpectEveryCutHolds(const std::function<void()>& arrange, int scene) {
  testing::StoreTestFolder live(testing::StoreTestFolder::kMemory), check(testing::StoreTestFolder::kMemory);
  const Recording rec = Record(live.path, arrange, scene);
  ASSERT_TRUE(rec.problem.empty()) << rec.problem;
  int writes = 0, syncs = 0, folderSyncs = 0;
  for (const auto& r : rec.log) {
    writes += r.kind == Kind::Write || r.kind == Kind::Truncate;
    syncs += r.kind == Kind::Sync;
    folderSyncs += r.kind == Kind::FolderSync;
  }
  ASSERT_GT(folderSyncs, 0) << "the log's name was never made durable";
  int gameFrames = 0;  // states where the game itself changed a key
  for (std::size_t i = 1; i < rec.states.size(); ++i) {
    std::vector<Entry> before, now;
    for (const Entry& e : rec.states[i - 1])
      if (!e.key.starts_with("pc.")) before.push_back(e);
    for (const Entry& e : rec.states[i])
      if (!e.key.starts_with("pc.")) now.push_back(e);
    gameFrames += !Same(before, now);
  }
  // Windows 1 and 2 make the store's first rows (the start, the arrangement): a new log's header.
  EXPECT_EQ(FirstCommitNotOneSync(rec, 3), "") << "a frame's commit did more than sync the log once";
  const SweepResult result = Sweep(rec, check.path);
  for (const std::string& failure : result.failures) ADD_FAILURE() << failure;
  std::cout << "swept " << result.cuts << " cuts (" << writes << " writes, " << syncs << " syncs, "
            << folderSyncs << " folder syncs) over " << rec.states.size() << " states (" << gameFrames
            << " with keys of the game's own); opened " << result.opened << " distinct disks\n";
}

TEST(SqliteStorePowerCut, EveryCutInTheMenuLeavesTheLatestSyncedFrame) {
  ExpectEveryCutHolds(
      [] {
        for (const char* guard : {"spinC", "pri", "sec", "MouseSens", "startReward"})
          engine::PlayerPrefs::SetInt(guard, -1);
        for (const char* key : {"level", "Sound", "Music", "rifle1", "shot1", "PrimaryWeapon"})
          engine::PlayerPrefs::SetInt(key, 1);
        engine::PlayerPrefs::SetInt("cash", 12345);
        engine::PlayerPrefs::SetInt("energy", 90);
      },
      0);
}

TEST(SqliteStorePowerCut, EveryCutInALevelLeavesTheLatestSyncedFrame) {
  ExpectEveryCutHolds(
      [] {
        engine::PlayerPrefs::SetInt("LevelCount", 12);
        engine::PlayerPrefs::SetInt("level", 12);
        engine::PlayerPrefs::SetInt("TotalMission", 3);
        engine::PlayerPrefs::SetInt("Sound", 1);
        engine::PlayerPrefs::SetInt("Music", 1);
      },
      1);
}

}  // namespace
}  // namespace platform::store
