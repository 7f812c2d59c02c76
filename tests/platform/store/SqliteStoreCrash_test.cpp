// A process killed at any moment leaves the store at the end of one whole frame.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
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

// The child: frames as fast as it can, each setting every key (and "frame") to the frame's number,
// half of the keys before "frame" and half after. Never returns; the parent kills it.
[[noreturn]] void RunFramesUntilKilled(const fs::path& file) {
  auto store = SqliteStore::Open(file);
  if (store == nullptr) _exit(3);
  const auto keys = FrameKeys();
  for (int frame = store->GetInt("frame") + 1;; ++frame) {
    for (int i = 0; i < kKeysPerFrame / 2; ++i) store->SetInt(keys[i], frame);
    store->SetInt("frame", frame);
    for (int i = kKeysPerFrame / 2; i < kKeysPerFrame; ++i) store->SetInt(keys[i], frame);
    store->EndFrame();
  }
}

TEST(SqliteStoreCrash, AKillAtAnyMomentLeavesOneWholeFrame) {
  testing::StoreTestFolder folder;
  const fs::path file = folder / "prefs.db";
  const auto keys = FrameKeys();
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMs(0, 120);

  int lastFrame = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  for (int round = 0; round < 12 && std::chrono::steady_clock::now() < deadline; ++round) {
    // A machine busy with other work may not reach a first commit in the short rounds: then the
    // rounds wait long enough for one, so the check below still means something.
    const int delay = lastFrame == 0 && round >= 3 ? 1500 : delayMs(random);
    SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delay) + " ms");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunFramesUntilKilled(file);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself";

    if (fs::exists(file)) {  // else it was killed before it made one
      ASSERT_EQ(testing::IntegrityCheck(file), "ok");
    }
    engine::LogSink sink;
    auto store = SqliteStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(sink.Lines().empty()) << sink.Lines().front().text;
    const int frame = store->GetInt("frame");
    for (const auto& key : keys) ASSERT_EQ(store->GetInt(key), frame) << key;
    EXPECT_GE(frame, lastFrame) << "a committed frame was lost";
    lastFrame = frame;
  }
  EXPECT_GT(lastFrame, 0) << "no frame ever reached the disk";
  EXPECT_TRUE(folder.Starting("prefs.db.corrupt-").empty());
}

}  // namespace
}  // namespace platform::store
