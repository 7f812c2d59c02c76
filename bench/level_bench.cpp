// Level play benchmarks. Each subsystem that runs inside the gameplay scene keeps its benchmarks in
// a block of its own below; HeadlessGameplay builds the scene for any of them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "level/GamePlay_Controller.h"
#include "level/MissionRecords.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/WeaponBehavior.h"
#include "weapons/PlayerWeapons.h"

namespace level_bench {
namespace engine = platform::engine;

// The gameplay scene of one level, headless, set up and playing (the set-up routine has run and
// the level's enemies are live).
class HeadlessGameplay {
 public:
  explicit HeadlessGameplay(int level, int missionSize = 3) {
    engine::PlayerPrefs::SetInt("LevelCount", level);
    engine::PlayerPrefs::SetInt("level", level);
    engine::PlayerPrefs::SetInt("TotalMission", missionSize);
    engine::PlayerPrefs::SetInt("Sound", 1);
    engine::PlayerPrefs::SetInt("Music", 1);
    run.LoadScene(1);
    run.StepFrames(3);
  }
  void Frame() { run.Step(1.0f / 60.0f); }
  [[nodiscard]] gz::GamePlay_Controller* Controller() const {
    return gz::GamePlay_Controller::m_Instance->Get();
  }

  engine::Engine run;
};

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = "/tmp/gz-level-bench-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  std::filesystem::path path;
};

// ======================================================================================================
// Level controller
//
// Goals: one frame of the gameplay scene on level 12 with its enemy group live under 50 µs; loading
// the 30 mission records and writing their copy under 1 ms (BM_MissionRecordsLoadAndCopy: every
// level start; BM_MissionRecordsFirstCopy shows the flush of a copy that changed, bound by fsync).
// ======================================================================================================

void BM_GameplayFrameLevel12(benchmark::State& state) {
  HeadlessGameplay game(12);
  const gz::GamePlay_Controller* c = game.Controller();
  if (!c || !c->allowUpdate || c->totalEnemiesToKill != 7) {
    state.SkipWithError("the level did not set up");
    return;
  }
  for (auto _ : state) game.Frame();
  // Nothing may have ended the level while it was measured.
  if (!c->allowUpdate) state.SkipWithError("the level ended during the run");
}
BENCHMARK(BM_GameplayFrameLevel12)->Unit(benchmark::kMicrosecond);

void BM_MissionRecordsLoadAndCopy(benchmark::State& state) {
  const BenchFolder folder;
  engine::EngineConfig config;
  config.dataDir = folder.path;
  engine::Engine run(std::move(config));
  for (auto _ : state) {
    auto missions = gz::MissionRecords::Load();
    if (!missions || missions->missions.size() != 30 || !gz::MissionRecords::WriteCopy(*missions)) {
      state.SkipWithError("the records did not load or copy");
      break;
    }
    benchmark::DoNotOptimize(missions);
  }
}
BENCHMARK(BM_MissionRecordsLoadAndCopy)->Unit(benchmark::kMicrosecond);

// The first level start after an install (or a changed build): the copy is written and flushed.
void BM_MissionRecordsFirstCopy(benchmark::State& state) {
  const BenchFolder folder;
  engine::EngineConfig config;
  config.dataDir = folder.path;
  engine::Engine run(std::move(config));
  const auto missions = gz::MissionRecords::Load();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(folder.path / gz::MissionRecords::kCopyName);
    state.ResumeTiming();
    if (!missions || !gz::MissionRecords::WriteCopy(*missions)) {
      state.SkipWithError("the copy was not written");
      break;
    }
  }
}
BENCHMARK(BM_MissionRecordsFirstCopy)->Unit(benchmark::kMicrosecond);

void BM_MissionRecordsLoad(benchmark::State& state) {
  engine::Engine run;
  for (auto _ : state) {
    auto missions = gz::MissionRecords::Load();
    benchmark::DoNotOptimize(missions);
  }
}
BENCHMARK(BM_MissionRecordsLoad)->Unit(benchmark::kMicrosecond);

// ======================================================================================================
// Weapons in the level
//
// Goal: the weapon inventory adds under 5 µs to a frame of the gameplay scene. Both runs play level 12
// with the scene's full weapon list and the same input: fire held for half a second, then the next
// weapon, every second (so every weapon of the list is raised in turn, fired, emptied and reloaded).
// /1 runs the rig; /0 is the same scene with the rig and its weapons switched off. The difference
// between the two is what the inventory and the weapon in hand cost.
// ======================================================================================================

void BM_GameplayFrameWeapons(benchmark::State& state) {
  const bool rigOn = state.range(0) != 0;
  HeadlessGameplay game(12);
  game.run.StepSeconds(3.0f);  // past the rig's start delay
  engine::GameObject* gun = engine::GameObject::FindWithTag("gun");
  auto* weapons = gun ? gun->GetComponent<gz::PlayerWeapons>() : nullptr;
  auto* input = engine::FindObjectOfType<platform::fps::InputBridge>();
  const gz::GamePlay_Controller* c = game.Controller();
  if (!weapons || !input || !c || !c->allowUpdate) {
    state.SkipWithError("the level or its weapon rig did not set up");
    return;
  }
  weapons->GiveAllWeaponsAndAmmo();  // a fresh store carries only the first shotgun: give it the whole list
  const auto all = gun->GetComponentsInChildren<platform::fps::WeaponBehavior>(true);
  for (auto* w : all) w->damage = 0.0f;  // shots are cast and land, but the level is not won
  if (!rigOn) {
    weapons->SetEnabled(false);
    for (auto* w : all) w->SetEnabled(false);
  }
  constexpr int kCycle = 60;
  int frame = 0;
  int switches = 0;
  int changes = 0;
  int inHand = weapons->currentWeapon;
  for (auto _ : state) {
    const int t = frame++ % kCycle;
    if (t == 0) {
      for (auto* w : all) w->reserveBullets = w->reserveMaximum;
      input->SetButton("Fire", true);
    } else if (t == kCycle / 2) {
      input->SetButton("Fire", false);
    } else if (t == kCycle / 2 + 6) {
      input->SetButton("Select Next Weapon", true);
    } else if (t == kCycle / 2 + 7) {
      input->SetButton("Select Next Weapon", false);
      ++switches;
    }
    game.Frame();
    if (weapons->currentWeapon != inHand) {
      inHand = weapons->currentWeapon;
      ++changes;
    }
  }
  if (!c->allowUpdate) state.SkipWithError("the level ended during the run");
  state.counters["nextPresses"] = switches;
  state.counters["weaponChanges"] = changes;
}
BENCHMARK(BM_GameplayFrameWeapons)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace level_bench
