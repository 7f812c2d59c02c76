// A process killed at any moment leaves the store at the end of one whole frame.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestFolder.h"

namespace platform::store {
namespace {
namespace fs = std::filesystem;

constexpr int kKeysPerFrame = 20;

std::array<std::string, kKeysPerFrame> FrameKeys() {
  std::array<std::string, kKeysPerFrame> keys;
  for (int i = 0; i < kKeysPerFrame; ++i) keys[i] = "key" + std::to_string(i);
  return keys;
}

// What the child tells the parent, in memory they share: the frame it is sure is on the disk.
struct Progress {
  std::atomic<int> durable{0};  // every frame up to this one has been committed
};

// The child: frames as fast as it can, each setting every key (and "frame") to the frame's number,
// half of the keys before "frame" and half after. Never returns; the parent kills it.
[[noreturn]] void RunFramesUntilKilled(const fs::path& file, Progress& progress) {
  auto store = SqliteStore::Open(file);
  if (store == nullptr) _exit(3);
  const auto keys = FrameKeys();
  const int first = store->GetInt("frame") + 1;
  for (int frame = first;; ++frame) {
    for (int i = 0; i < kKeysPerFrame / 2; ++i) store->SetInt(keys[i], frame);
    store->SetInt("frame", frame);
    for (int i = kKeysPerFrame / 2; i < kKeysPerFrame; ++i) store->SetInt(keys[i], frame);
    store->EndFrame();
    // Each frame changed keys, so batch n is frame first + n - 1.
    if (const auto batches = store->CommittedBatches(); batches > 0)
      progress.durable.store(first + static_cast<int>(batches) - 1);
  }
}

// The kill lands at a random point of the child's work: once it has committed a random number of
// frames more (the parent waits for that, however slow the machine), in the middle of whatever
// commit or frame it is at.
TEST(SqliteStoreCrash, AKillAtAnyMomentLeavesOneWholeFrame) {
  testing::StoreTestFolder folder;
  const fs::path file = folder / "prefs.db";
  const auto keys = FrameKeys();
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> moreFrames(1, 60);
  void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* progress = new (shared) Progress;

  int lastFrame = 0;
  for (int round = 0; round < 12; ++round) {
    const int target = lastFrame + moreFrames(random);
    SCOPED_TRACE("round " + std::to_string(round) + ", killed once frame " + std::to_string(target) +
                 " was on the disk");
    progress->durable.store(0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunFramesUntilKilled(file, *progress);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (progress->durable.load() < target && std::chrono::steady_clock::now() < deadline &&
           waitpid(child, nullptr, WNOHANG) == 0)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    const int promised = progress->durable.load();
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself";
    ASSERT_GE(promised, target) << "the child made no progress in two minutes";

    ASSERT_EQ(testing::IntegrityCheck(file), "ok");
    engine::LogSink sink;
    auto store = SqliteStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(sink.Lines().empty()) << sink.Lines().front().text;
    const int frame = store->GetInt("frame");
    for (const auto& key : keys) ASSERT_EQ(store->GetInt(key), frame) << key;
    EXPECT_GE(frame, promised) << "a committed frame was lost";
    lastFrame = frame;
  }
  munmap(shared, sizeof(Progress));
  EXPECT_TRUE(folder.Starting("prefs.db.corrupt-").empty());
}

}  // namespace
}  // namespace platform::store
