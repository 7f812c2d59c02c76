// Scene load benchmarks: building each scene, and a level start (the gameplay scene loaded and its
// set-up routine run). A fresh engine per iteration, made and torn down outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "level/GamePlay_Controller.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneExporter.h"
#include "platform/engine/SceneLoader.h"

namespace scene_bench {
namespace engine = platform::engine;

// Goals: see goals.tsv (issue 26): each scene from its file within 2× of building it from the parsed
// document, under 5 ms for scene 0 and 10 ms for scene 1; a level start within 2 ms of its figure
// before scenes moved to files.

void PrepareLevel(int level) {
  engine::PlayerPrefs::SetInt("LevelCount", level);
  engine::PlayerPrefs::SetInt("level", level);
  engine::PlayerPrefs::SetInt("TotalMission", 3);
  engine::PlayerPrefs::SetInt("Sound", 1);
  engine::PlayerPrefs::SetInt("Music", 1);
}

// The C++ builder of one scene run inside a build scope, as a scene load ran it before scenes
// moved to files (Awake and OnEnable at the scope's end are part of the figure).
void BM_SceneBuild(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  const engine::SceneInfo* info = engine::SceneRegistry::Find(index);
  if (!info || !info->code) {
    state.SkipWithError("no such scene");
    return;
  }
  std::size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<engine::Engine>();
    PrepareLevel(12);
    state.ResumeTiming();
    {
      engine::Engine::BuildScope scope(*run);
      info->code();
    }
    state.PauseTiming();
    objects = run->Objects().size();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_SceneBuild)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The scene's file as the game ships it (content/scenes), written again from the loaded scene.
std::string SceneText(int index) {
  std::string text;
  std::vector<std::string> errors, skipped;
  engine::SceneExporter::ExportBuilt(index, text, errors, skipped);
  return text;
}

// A scene read by `read` (parsing and checking, or checking only) and built, in a fresh engine.
template <class Read>
void LoadScene(benchmark::State& state, const Read& read) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<engine::Engine>();
    PrepareLevel(12);
    state.ResumeTiming();
    {
      engine::SceneLoader loader;
      if (!read(loader)) {
        state.SkipWithError("the scene file does not load");
        break;
      }
      engine::Engine::BuildScope scope(*run);
      loader.Build();
    }
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}

// The scene from its file's text: parsing, checking and building.
void BM_SceneFromFile(benchmark::State& state) {
  const std::string text = SceneText(static_cast<int>(state.range(0)));
  LoadScene(state, [&](engine::SceneLoader& loader) { return loader.Parse(text, "bench.json"); });
}
BENCHMARK(BM_SceneFromFile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Baseline of BM_SceneFromFile: the same scene built from its already parsed document (checking
// and building, no parsing).
void BM_SceneFromDocument(benchmark::State& state) {
  const nlohmann::ordered_json document =
      nlohmann::ordered_json::parse(SceneText(static_cast<int>(state.range(0))), nullptr, true, true);
  LoadScene(state, [&](engine::SceneLoader& loader) { return loader.Check(document, "bench.json"); });
}
BENCHMARK(BM_SceneFromDocument)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A level start: the gameplay scene of level 12 loaded, and frames stepped until its controller has
// set the level up (the level's enemy group live).
void BM_LevelStart(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<engine::Engine>();
    PrepareLevel(12);
    state.ResumeTiming();
    run->LoadScene(1);
    run->StepFrames(3);
    state.PauseTiming();
    const gz::GamePlay_Controller* c = gz::GamePlay_Controller::m_Instance->Get();
    if (!c || !c->allowUpdate) {
      state.SkipWithError("the level did not set up");
      run.reset();
      break;
    }
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond);

// The same level start with every scene built from its shipped file (read and checked once, as
// --content does before the game starts). Runs last: the scenes stay on files.
void BM_LevelStartFromFiles(benchmark::State& state) {
  static const bool ready = [] {
    for (int index : engine::SceneRegistry::Indices()) engine::SceneRegistry::UseShippedFile(index);
    return true;
  }();
  (void)ready;
  BM_LevelStart(state);
}
BENCHMARK(BM_LevelStartFromFiles)->Unit(benchmark::kMillisecond);

}  // namespace scene_bench
