// Menu scene benchmarks, each beside a frame of an empty scene measured in the same run.
//
// Goals: a frame of the menu on the home screen and on the armory tab under 10 µs above the empty
// frame (BM_EmptyFrame); building scene 0 (a scene load with its first frame, where every
// controller starts) under 2 ms.
#include <benchmark/benchmark.h>

#include "menu/MainMenuUI.h"
#include "menu/WeaponController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"

namespace menu_bench {
namespace engine = platform::engine;

constexpr float kFrame = 1.0f / 60.0f;

// A player past the first start, with a few weapons, on the menu scene.
class HeadlessMenu {
 public:
  HeadlessMenu() {
    for (const char* guard : {"spinC", "pri", "sec", "MouseSens", "startReward"})
      engine::PlayerPrefs::SetInt(guard, -1);
    for (const char* key :
         {"level", "Sound", "Music", "rifle1", "rifle2", "shot1", "sniper1", "PrimaryWeapon"})
      engine::PlayerPrefs::SetInt(key, 1);
    engine::PlayerPrefs::SetInt("level", 12);
    engine::PlayerPrefs::SetInt("SecondaryWeapon", 11);
    engine::PlayerPrefs::SetInt("cash", 12345);
    engine::PlayerPrefs::SetInt("gold", 678);
    engine::PlayerPrefs::SetInt("energy", 90);
    run.LoadScene(0);
    run.StepFrames(3);
  }
  void Frame() { run.Step(kFrame); }
  [[nodiscard]] static gz::MainMenuUI* Menu() { return gz::MainMenuUI::m_Instance->Get(); }

  engine::Engine run;
};

void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine run;
  run.StepFrames(3);
  for (auto _ : state) run.Step(kFrame);
}
BENCHMARK(BM_EmptyFrame);

void BM_MenuFrameHome(benchmark::State& state) {
  HeadlessMenu menu;
  gz::MainMenuUI* m = HeadlessMenu::Menu();
  if (!m || !m->MainPanel1.Get() || !m->MainPanel1->activeInHierarchy()) {
    state.SkipWithError("the home screen did not open");
    return;
  }
  for (auto _ : state) menu.Frame();
}
BENCHMARK(BM_MenuFrameHome);

void BM_MenuFrameArmory(benchmark::State& state) {
  HeadlessMenu menu;
  gz::MainMenuUI* m = HeadlessMenu::Menu();
  if (!m) {
    state.SkipWithError("the home screen did not open");
    return;
  }
  m->OnShop();
  menu.run.StepFrames(2);
  gz::WeaponController* shop = gz::WeaponController::m_Instance->Get();
  if (!shop || !shop->rifles.Get() || !shop->rifles->activeInHierarchy()) {
    state.SkipWithError("the armory did not open on its rifles tab");
    return;
  }
  for (auto _ : state) menu.Frame();
}
BENCHMARK(BM_MenuFrameArmory);

// A load of scene 0 and its first frame: the old scene goes, the new one is built and started.
void BM_MenuSceneBuild(benchmark::State& state) {
  HeadlessMenu menu;
  for (auto _ : state) {
    menu.run.LoadScene(0);
    menu.run.Step(kFrame);
  }
  if (!HeadlessMenu::Menu()) state.SkipWithError("the menu did not start");
}
BENCHMARK(BM_MenuSceneBuild)->Unit(benchmark::kMicrosecond);

}  // namespace menu_bench
