// Level play benchmarks. Each subsystem that runs inside the gameplay scene keeps its benchmarks in
// a block of its own below; HeadlessGameplay builds the scene for any of them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "level/GamePlay_Controller.h"
#include "platform/ai/EnemyAI.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/RunSettings.h"
#include "platform/fps/WeaponBehavior.h"
#include "progress/MissionRecords.h"
#include "scenes/GameplayEnemies.h"
#include "story/TutorialController.h"
#include "weapons/PlayerWeapons.h"

namespace level_bench {
namespace engine = platform::engine;

// The gameplay scene of one level, headless, set up and playing (the set-up routine has run and
// the level's enemies are live).
class HeadlessGameplay {
 public:
  // `tutorial`: the level's "levelNT" key (levels 1-5; 0 = the lesson is pending).
  explicit HeadlessGameplay(int level, int missionSize = 3, int tutorial = 0) {
    if (level >= 1 && level <= 5)
      engine::PlayerPrefs::SetInt("level" + std::to_string(level) + "T", tutorial);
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

// Baseline of the gameplay frames: a frame of an engine with no scene.
void BM_EmptySceneFrame(benchmark::State& state) {
  engine::Engine run;
  for (auto _ : state) run.Step(1.0f / 60.0f);
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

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
      input->SetButton(platform::fps::InputBridge::Button::Fire, true);
    } else if (t == kCycle / 2) {
      input->SetButton(platform::fps::InputBridge::Button::Fire, false);
    } else if (t == kCycle / 2 + 6) {
      input->SetButton(platform::fps::InputBridge::Button::SelectNext, true);
    } else if (t == kCycle / 2 + 7) {
      input->SetButton(platform::fps::InputBridge::Button::SelectNext, false);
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

// ======================================================================================================
// Enemies in the level
//
// Goal: 50 live soldiers and zombies hunting the player add under 100 µs to a frame of the gameplay
// scene (under 1 % of an 11.1 ms frame at 90 fps). /0 is level 12 as it plays with nothing added;
// /50 and /200 add that many of the scene's own zombies and soldiers, half each, in
// a half ring 6 to 24 units ahead of the player, every one of them hunting it: zombies walk up and strike,
// soldiers keep their distance and fire bursts. The player's god switch is on and the copies cannot
// die, so the same fight runs for the whole measurement.
// ======================================================================================================

void BM_GameplayFrameHunters(benchmark::State& state) {
  const int hunters = static_cast<int>(state.range(0));
  HeadlessGameplay game(12);
  platform::fps::RunSettings::Current().god = true;
  const engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  if (!player) {
    state.SkipWithError("the scene has no player");
    return;
  }
  const engine::Vector3 centre = player->transform().position();
  for (int i = 0; i < hunters; ++i) {
    // A half ring ahead of the player, inside the hall's walls.
    const float angle =
        3.1415927f * (static_cast<float>(i) + 0.5f) / static_cast<float>(std::max(hunters, 1));
    const float reach = 6.0f + 18.0f * static_cast<float>(i % 7) / 6.0f;
    engine::Vector3 at = centre + engine::Vector3(std::cos(angle) * reach, 0.0f, std::sin(angle) * reach);
    at.x = std::clamp(at.x, -28.0f, 28.0f);
    const engine::Quaternion facing = engine::math::LookRotation(glm::normalize(centre - at));
    engine::GameObject& copy = gz::scenes::BuildEnemy(
        i % 2 == 0 ? gz::scenes::EnemyKind::Zombie : gz::scenes::EnemyKind::Soldier, "Hunter", nullptr, at);
    copy.transform().SetRotation(facing);
    if (auto* health = copy.GetComponent<platform::ai::EnemyDamage>()) health->hitPoints = 1e9f;
  }
  game.run.StepSeconds(3.0f);  // every hunter has noticed the player
  const gz::GamePlay_Controller* c = game.Controller();
  int hunting = 0;
  for (const platform::ai::EnemyAI* ai : platform::ai::EnemyAI::Live())
    if (ai->target && ai->target.Get() == &player->transform()) ++hunting;
  // A few may have lost sight of the player behind the hall's crates.
  if (!c || !c->allowUpdate || hunting < hunters * 9 / 10) {
    state.SkipWithError("the hunters did not take up the hunt");
    return;
  }
  for (auto _ : state) game.Frame();
  if (!c->allowUpdate) state.SkipWithError("the level ended during the run");
  int attacks = 0;
  for (const platform::ai::EnemyAI* ai : platform::ai::EnemyAI::Live()) attacks += ai->attacks;
  state.counters["hunting"] = hunting;
  state.counters["attacks"] = attacks;
}
BENCHMARK(BM_GameplayFrameHunters)->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// ======================================================================================================
// Objectives, tutorial and typewriter texts
//
// Goal: the tutorial and the typewriter texts each add under 2 µs to a frame of the gameplay scene.
// BM_GameplayFrameTutorial: level 1, /0 with its tutorial done (the plain level frame), /1 with the
// lesson under way: the hints up, the tutorial waiting for an enemy in the sight, so the weapon casts
// its aim ray every frame and the input bridge reports to the tutorial, whose rules run every frame.
// BM_GameplayFrameTypewriter: level 12, /0 as it plays, /1 with the loading screen's tips shown,
// a letter typed every second frame and a new tip every 3 s.
// ======================================================================================================

void BM_GameplayFrameTutorial(benchmark::State& state) {
  const bool lesson = state.range(0) != 0;
  HeadlessGameplay game(1, 3, lesson ? 0 : -1);
  // With the lesson done the level's enemies see the player and would kill it, and a lost level's
  // frames cost next to nothing; unnoticed, both cases measure a level in play.
  platform::fps::RunSettings::Current().noTarget = true;
  game.run.StepSeconds(1.0f);  // past the set-up
  if (lesson != gz::TutorialController::getEnemy.Get()) {
    state.SkipWithError("the lesson did not set up");
    return;
  }
  for (auto _ : state) game.Frame();
  if (lesson && !gz::TutorialController::getEnemy.Get()) state.SkipWithError("the lesson moved on");
  if (engine::Time::timeScale() != 1.0f) state.SkipWithError("the level stopped playing");
}
BENCHMARK(BM_GameplayFrameTutorial)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GameplayFrameTypewriter(benchmark::State& state) {
  const bool typing = state.range(0) != 0;
  HeadlessGameplay game(12);
  engine::GameObject* hud = engine::GameObject::FindWithTag("GameUI");
  engine::Transform* screen = hud ? hud->transform().Find("loadingScreen") : nullptr;
  if (!screen) {
    state.SkipWithError("no loading screen");
    return;
  }
  if (typing) screen->gameObject().SetActive(true);
  game.run.StepSeconds(0.5f);
  for (auto _ : state) game.Frame();
}
BENCHMARK(BM_GameplayFrameTypewriter)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace level_bench
