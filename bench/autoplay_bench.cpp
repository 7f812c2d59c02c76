// Headless play: a frame of a level with its enemies live and the fire button held, beside a
// frame of an engine with no scene; the bot's whole run over levels 1-30; the peak resident
// memory of the process once a level has been played.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <sstream>
#include <vector>

#include "app/Autoplay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/InputBridge.h"
#include "platform/os/OsServices.h"

namespace {
namespace engine = platform::engine;
constexpr float kFrame = 1.0f / 60.0f;

double PeakResidentMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_EmptySceneFrame(benchmark::State& state) {
  engine::Engine run{engine::EngineConfig{}};
  for (auto _ : state) run.Step(kFrame);
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmptySceneFrame);

// Level 5 under fire; the scene is loaded again whenever its enemies are gone.
void BM_HeadlessLevelFrame(benchmark::State& state) {
  engine::Engine run{engine::EngineConfig{}};
  const auto load = [&run] {
    engine::PlayerPrefs::SetInt("LevelCount", 5);
    engine::PlayerPrefs::SetInt("level", 5);
    engine::PlayerPrefs::SetInt("PrimaryWeapon", 1);
    engine::PlayerPrefs::SetInt("SecondaryWeapon", 11);
    run.LoadScene(1);
    for (int i = 0; i < 3; ++i) run.Step(kFrame);
    if (auto* input = run.FindObjectOfType<platform::fps::InputBridge>())
      input->SetButton(platform::fps::InputBridge::Button::Fire, true);
  };
  load();
  int frames = 0;
  for (auto _ : state) {
    run.Step(kFrame);
    if (++frames % 1200 == 0) {
      state.PauseTiming();
      load();
      state.ResumeTiming();
    }
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_HeadlessLevelFrame);

// Goal: levels 1-30 of one seed in under 10 s of wall time.
void BM_AutoplayLevels1To30(benchmark::State& state) {
  double gameSeconds = 0.0;
  for (auto _ : state) {
    gz::app::AutoplayOptions options;
    std::ostringstream out, err;
    std::vector<gz::app::LevelRow> rows;
    if (gz::app::RunAutoplay(options, out, err, &rows) != 0) state.SkipWithError("the bot lost a level");
    for (const auto& r : rows) gameSeconds += r.gameSeconds;
  }
  state.counters["level_game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutoplayLevels1To30)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: levels 1-30 of 10 runs (seeds 1-10) at casual under 10 s on one core, beside one run of the
// expert bot above. A lost level ends a run early, so the levels played are counted.
void BM_AutoplayCasual10RunsLevels1To30(benchmark::State& state) {
  double levels = 0.0, gameSeconds = 0.0;
  for (auto _ : state) {
    gz::app::AutoplayOptions options;
    options.runs = 10;
    options.skills = {gz::app::Skill::Casual};
    std::ostringstream out, err;
    std::vector<gz::app::LevelRow> rows;
    (void)gz::app::RunAutoplay(options, out, err, &rows);
    levels += static_cast<double>(rows.size());
    for (const auto& r : rows) gameSeconds += r.gameSeconds;
  }
  state.counters["levels_played"] = levels / static_cast<double>(state.iterations());
  state.counters["level_game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutoplayCasual10RunsLevels1To30)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
