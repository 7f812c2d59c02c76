// Cost of sending analytics events through the ad controller's event sender into the JSON-lines
// sink: each frame sends a number of events, and the frame end writes them as one batch.
#include <benchmark/benchmark.h>
#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <string>

#include "ads/AdConfig.h"
#include "ads/SentEvents.h"
#include "platform/engine/Engine.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"

namespace {
namespace engine = platform::engine;
constexpr float kFrame = 1.0f / 60.0f;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "greyzone-bench-XXXXXX").string();
    if (const char* made = ::mkdtemp(pattern.data())) path = made;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::filesystem::path path;
};

struct Game {
  explicit Game(const std::filesystem::path& folder) : engine(Config(folder)) {
    engine.os().clock.Set(platform::os::DateTime::FromCivil(2026, 1, 5, 10, 0, 0), 0);
    ad = gz::AdConfig::Instance();
    engine.Step(kFrame);
  }
  static engine::EngineConfig Config(const std::filesystem::path& folder) {
    engine::EngineConfig config;
    config.dataDir = folder;
    return config;
  }
  // The events a long session keeps in memory are dropped so the run measures a steady state.
  void Forget() {
    engine.sdk().events.Clear();
    gz::SentEvents::Current().Clear();
  }
  engine::Engine engine;
  gz::AdConfig* ad = nullptr;
};

// range(0): events per frame; range(1): 1 = with a file, 0 = memory only.
void BM_RecordGameLevel(benchmark::State& state) {
  const int perFrame = static_cast<int>(state.range(0));
  TempFolder folder;
  Game game(state.range(1) ? folder.path : std::filesystem::path());
  const std::string token, name = "click_start";
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i) game.ad->RecordGameLevel(token, name, 0);
    game.engine.Step(kFrame);
    game.Forget();
  }
  state.SetItemsProcessed(state.iterations() * perFrame);
  state.counters["file_bytes"] =
      state.range(1) ? static_cast<double>(std::filesystem::file_size(folder.path / "analytics.jsonl")) : 0.0;
}
BENCHMARK(BM_RecordGameLevel)->ArgsProduct({{1, 10, 100}, {0, 1}})->ArgNames({"events_per_frame", "file"});

// One call that reaches both SDKs: an attribution token and a named event.
void BM_RecordGameLevelWithToken(benchmark::State& state) {
  const int perFrame = static_cast<int>(state.range(0));
  TempFolder folder;
  Game game(folder.path);
  const std::string token = "ne4zzh", name = "game_end_1_tf";
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i) game.ad->RecordGameLevel(token, name, 0);
    game.engine.Step(kFrame);
    game.Forget();
  }
  state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(BM_RecordGameLevelWithToken)->Arg(1)->Arg(10)->ArgName("events_per_frame");

// The sink's own share: formatting one event as its JSON line.
void BM_EventJsonLine(benchmark::State& state) {
  const platform::sdk::LoggedEvent event{12.5, platform::sdk::EventKind::Analytics, "click_start", "", {}};
  for (auto _ : state) benchmark::DoNotOptimize(platform::sdk::EventLog::ToJsonLine(event));
}
BENCHMARK(BM_EventJsonLine);

// What a frame costs without events, to read the figures above against.
void BM_FrameWithoutEvents(benchmark::State& state) {
  TempFolder folder;
  Game game(folder.path);
  for (auto _ : state) game.engine.Step(kFrame);
}
BENCHMARK(BM_FrameWithoutEvents);

// A rewarded request: SDK calls, two float dates, the counters and three events.
void BM_ShowNetworkRewardAd(benchmark::State& state) {
  TempFolder folder;
  Game game(folder.path);
  const std::string type = "Spin";
  for (auto _ : state) {
    game.ad->ShowNetworkRewardAd(type);
    game.engine.Step(kFrame);
    game.Forget();
  }
}
BENCHMARK(BM_ShowNetworkRewardAd);

}  // namespace
