// A full disk: the game plays on, says once that saving fails, keeps its changes pending and saves
// them when space returns.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/store/PowerCutVfs.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestFolder.h"

namespace platform::store {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts matching lines, not occurrences: each comparison adds 0 or 1.
int Count(const engine::LogSink& sink, std::string_view text) {
  int n = 0;
  for (const auto& line : sink.Lines()) n += line.text.find(text) != std::string::npos;
  return n;
}

TEST(SqliteStoreFullDisk, TheLevelPlaysOnAndItsChangesAreSavedWhenSpaceReturns) {
  testing::StoreTestFolder folder;
  const auto file = folder / SqliteStore::kFileName;
  const std::string big(std::size_t{64} * 1024, 'x');  // needs space the files do not have
  int frame = 0;
  {
    // Declared before the store so that it outlives it: locals are destroyed in reverse order, and
    // the engine's store still writes while closing.
    testing::PowerCutVfs vfs;
    auto opened = SqliteStore::Open(file);
    ASSERT_NE(opened, nullptr);
    // The engine takes ownership below, so this pointer is good only while run lives.
    SqliteStore* disk = opened.get();
    int problems = 0;
    disk->OnSaveProblem([&](const std::string&) { ++problems; });
    engine::EngineConfig config;
    config.store = std::move(opened);
    engine::Engine run(std::move(config));
    engine::PlayerPrefs::SetInt("LevelCount", 12);
    engine::PlayerPrefs::SetInt("level", 12);
    engine::PlayerPrefs::SetInt("TotalMission", 3);
    run.LoadScene(1);
    // The counter is captured by reference and never repeats a value, so every step has a change
    // to save.
    const auto play = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        engine::PlayerPrefs::SetInt("frame", ++frame);
        run.Step(kFrame);
      }
    };
    play(30);
    // Empties the queue first, so that the batches counted later all date from the full disk.
    disk->Drain();
    ASSERT_EQ(disk->UnsavedBatches(), 0u);
    ASSERT_EQ(run.ActiveSceneIndex(), 1);

    vfs.SetFull(true);
    engine::PlayerPrefs::SetString("big", big);
    const double timeBefore = run.time().time;
    play(120);
    disk->Drain();  // as a scene load or the quit does: it returns although nothing fits
    EXPECT_GT(vfs.Refused(), 0);
    EXPECT_EQ(problems, 1);
    EXPECT_EQ(Count(run.log(), "cannot save"), 1);
    // One batch per step; "big" shares the first one, so it adds none.
    EXPECT_EQ(disk->UnsavedBatches(), 120u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("frame"), frame) << "the game reads what it wrote";
    // 120 steps of 1/60 s make 2 s of game time; 1.9 leaves room for rounding.
    EXPECT_GT(run.time().time, timeBefore + 1.9) << "the level stopped";

    vfs.SetFull(false);
    // The limit of 600 steps ends the loop if the store never recovers, and the check below then
    // fails.
    for (int i = 0; i < 600 && disk->UnsavedBatches() > 0; ++i) play(1);  // each frame tries again
    disk->Drain();
    EXPECT_EQ(disk->UnsavedBatches(), 0u);
    EXPECT_EQ(Count(run.log(), "works again"), 1);
    // Recovery is logged but does not call the problem callback again.
    EXPECT_EQ(problems, 1);
  }
  // The engine has closed its store by now, so these values come from the file, not from memory.
  auto reopened = SqliteStore::Open(file);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("frame"), frame);
  EXPECT_EQ(reopened->GetString("big"), big);
}

}  // namespace
}  // namespace platform::store
