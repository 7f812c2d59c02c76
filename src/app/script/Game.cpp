#include "app/script/Game.h"

#include <fmt/format.h>
#include <stdlib.h>  // mkdtemp

#include <string>
#include <system_error>

#include "platform/fps/RunSettings.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"
#include "platform/store/MemoryStore.h"

namespace gz::app::script {
namespace {
namespace engine = platform::engine;
// Accumulated 1/60 s steps are not exact; a target this close counts as reached.
constexpr double kWaitSlack = 1e-5;
}  // namespace

// A folder that lives as long as one scenario file runs.
class Game::TempFolder {
 public:
  TempFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "greyzone-run-XXXXXX").string();
    if (ec) pattern = "/tmp/greyzone-run-XXXXXX";
    if (char* made = ::mkdtemp(pattern.data())) path = made;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::filesystem::path path;
};

Game::Game(const RunOptions& options) : options(options), seed(options.seed) {
  if (options.dataDir.empty()) {
    temp = std::make_unique<TempFolder>();
    Start(std::make_unique<platform::store::MemoryStore>(), options.clock);
    return;
  }
  // The real store file, so a whole flow can be checked against the disk. One that cannot be opened
  // (logged) leaves the run in memory, and the run says the store was not written.
  auto file = platform::store::SqliteStore::Open(options.dataDir / platform::store::SqliteStore::kFileName);
  if (!file) {
    diskMissing = true;
    storeProblems.push_back(
        fmt::format("the store in {} cannot be opened, so nothing was saved", options.dataDir.string()));
    Start(std::make_unique<platform::store::MemoryStore>(), options.clock);
    return;
  }
  disk = file.get();
  disk->OnSaveProblem([this](const std::string& message) { storeProblems.push_back(message); });
  Start(std::move(file), options.clock);
}

Game::~Game() {
  running.reset();  // the engine goes before the folder it writes into
}

void Game::Start(std::unique_ptr<platform::store::PrefStore> prefs, const ClockSetting& clock) {
  engine::EngineConfig config;
  config.store = std::move(prefs);
  config.seed = seed;
  config.dataDir = temp ? temp->path : options.dataDir;
  running = std::make_unique<engine::Engine>(std::move(config));
  running->os().clock.Set(clock.local, clock.utcOffsetMinutes);
  ApplyWorld();
}

void Game::ApplyWorld() {
  auto& ads = running->sdk().ads;
  ads.rewardedFill = settings.rewardedFill;
  ads.interstitialFill = settings.interstitialFill;
  running->os().network.SetReachable(settings.network);
  auto& run = running->GetModule<platform::fps::RunSettings>();
  run.noTarget = settings.noTarget;
  run.god = settings.god;
}

void Game::Seed(std::uint32_t value) {
  seed = value;
  running->random().Seed(seed);
}

Outcome Game::Frame(float seconds) {
  if (options.frameLimit && frames >= options.frameLimit)
    return Bad(fmt::format("the script runs longer than its limit of {} frames", options.frameLimit));
  ++frames;
  running->Step(seconds);
  if (options.onFrame) options.onFrame(*running);
  if (afterFrame) afterFrame();
  return Passed();
}

Outcome Game::Frames(std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i)
    if (Outcome o = Frame(kFrame); !o.Ok()) return o;
  return Passed();
}

Outcome Game::Wait(double seconds) {
  const double target = running->time().realtime + seconds;
  while (running->time().realtime + kWaitSlack < target)
    if (Outcome o = Frame(kFrame); !o.Ok()) return o;
  return Passed();
}

bool Game::StoreSaved() {
  if (diskMissing) return false;
  if (disk == nullptr) return true;
  disk->EndFrame();
  disk->Drain();
  return disk->UnsavedBatches() == 0;
}

void Game::Restart() {
  const ClockSetting clock{running->os().clock.Now(), running->os().clock.UtcOffsetMinutes()};
  std::unique_ptr<platform::store::PrefStore> prefs = running->ReleaseStore();
  running.reset();  // the old run ends before the new one starts: one engine a thread
  Start(std::move(prefs), clock);
}

}  // namespace gz::app::script
