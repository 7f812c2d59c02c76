// Menu rewards benchmarks: the day countdowns of the menu scene and the lottery's weighted pick.
#include <benchmark/benchmark.h>

#include <random>

#include "menu/MainMenuUI.h"
#include "menu/SpinWheel.h"
#include "menu/WeaponController.h"
#include "menu/WeightedRandomBag.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"

namespace menu_rewards_bench {
namespace engine = platform::engine;
using engine::PlayerPrefs;

// ======================================================================================================
// Countdowns
//
// Goal: every countdown of the menu running at once adds under 5 µs to a frame of the menu scene.
// /0 is the plain home screen after the first start (energy full, no panel open); /1 is the same
// scene with the energy refill counting, the armory's two money offers and both chests used up (four
// per-second midnight countdowns), the wheel's free spin locked (its countdown) and the lottery strip
// scrolling. The difference between the two is what the countdowns cost.
// ======================================================================================================

void AfterFirstStart() {
  for (const char* guard : {"spinC", "pri", "sec", "MouseSens", "startReward", "roze"})
    PlayerPrefs::SetInt(guard, -1);
  for (const char* key : {"spin", "level", "Sound", "Music", "rifle1", "shot1", "PrimaryWeapon"})
    PlayerPrefs::SetInt(key, 1);
  PlayerPrefs::SetInt("SecondaryWeapon", 11);
  PlayerPrefs::SetInt("energy", 80);
}

void BM_MenuFrameCountdowns(benchmark::State& state) {
  const bool countdowns = state.range(0) != 0;
  engine::Engine run;
  AfterFirstStart();
  run.LoadScene(0);
  run.StepFrames(2);
  auto* home = gz::MainMenuUI::m_Instance->Get();
  if (!home) {
    state.SkipWithError("the menu did not start");
    return;
  }
  if (countdowns) {
    PlayerPrefs::SetInt("energy", 10);
    home->OnSpin();
    home->OnShop();
    run.StepFrames(2);
    auto* shop = gz::WeaponController::m_Instance->Get();
    auto* wheel = gz::SpinWheel::m_Instance->Get();
    if (!shop || !wheel) {
      state.SkipWithError("the shop or the wheel did not start");
      return;
    }
    shop->UpdateText(0, 0);
    shop->UpdateText(1, 0);
    shop->RewardAdCallback(3, true);
    PlayerPrefs::SetInt("GetFreeLuxury", 1);
    shop->OnFreeLuxuryBtn();
    wheel->Spin();
    run.StepSeconds(2.5f);  // the spin has landed; its countdown runs
    home->ShowLotteryPanel();
    PlayerPrefs::SetInt("gold", 1000);
    home->OnLotteryByGold();
    home->TargetPositionX = -1e9f;  // the strip keeps moving while measured
    run.StepFrames(2);
    if (!home->isScroll || !shop->IsInvoking("CountDownLuxury") || PlayerPrefs::GetInt("spin") != 0) {
      state.SkipWithError("a countdown is not running");
      return;
    }
  }
  for (auto _ : state) run.Step(1.0f / 60.0f);
}
// Held under an hour of simulated frames, so the energy refill keeps counting throughout.
BENCHMARK(BM_MenuFrameCountdowns)->Arg(0)->Arg(1)->MinTime(0.2)->Unit(benchmark::kMicrosecond);

// ======================================================================================================
// Weighted pick
//
// Goal: one draw of the weighted bag with the lottery's 17 rewards under 50 ns. BM_UniformDraw is the
// bag's own generator alone, the floor under every draw.
// ======================================================================================================

void BM_WeightedBagDraw(benchmark::State& state) {
  constexpr double kWeights[] = {0, 12, 15, 16, 13, 4, 0.5, 2, 2.5, 1.5, 1, 0.5, 6, 6, 10, 6, 4};
  gz::WeightedRandomBag<int> bag(1);
  for (int i = 0; i < 17; ++i) bag.AddEntry(i, kWeights[i]);
  for (auto _ : state) benchmark::DoNotOptimize(bag.GetRandom());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WeightedBagDraw)->Iterations(100'000);

void BM_UniformDraw(benchmark::State& state) {
  std::mt19937_64 gen(1);
  for (auto _ : state) benchmark::DoNotOptimize(static_cast<double>(gen() >> 11) * 0x1.0p-53);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UniformDraw)->Iterations(100'000);

}  // namespace menu_rewards_bench
