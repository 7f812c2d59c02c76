#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace engine = platform::engine;

// The lucky wheel: a free spin every 12 hours for a rewarded ad, paid spins for 10 gold. The
// slot is drawn before the wheel moves; the wheel turns about its z axis to exactly that slot.
class SpinWheel final : public engine::Component {
 public:
  static constexpr int kSpinPrice = 10;
  static constexpr double kFreeSpinSeconds = 12.0 * 60.0 * 60.0;
  static constexpr float kSecondsPerTurn = 2.0f;
  static constexpr float kGoldSpinLock = 5.0f;

  static inline thread_local engine::RunStatic<engine::Ref<SpinWheel>> m_Instance{};

  std::vector<int> prize;  // prize code of each slot, slot 0 first
  std::vector<engine::AnimationCurve> animationCurves;
  bool spinning = false;
  float anglePerItem = 0.0f;
  int randomTime = 0;
  int itemNumber = 0;
  int goldSpin = 0;
  engine::Ref<engine::GameObject> gold;
  engine::Ref<engine::GameObject> cash;
  engine::Ref<engine::GameObject> energy;
  engine::Ref<engine::GameObject> gernade;
  engine::Ref<engine::GameObject> rewardPanel;
  engine::Ref<engine::GameObject> particles;
  engine::Ref<engine::GameObject> energyPanel;
  engine::Ref<platform::ui::Text> cashCount;
  engine::Ref<platform::ui::Text> goldCount;
  engine::Ref<platform::ui::Text> energyCount;
  engine::Ref<platform::ui::Text> time;
  // Dimmed while the free spin is used, so it does not look available (a press still refuses).
  engine::Ref<platform::ui::Button> freeSpinButton;
  engine::Ref<platform::media::AudioClip> clickSound;
  engine::Ref<platform::media::AudioClip> bonusSound;
  engine::Ref<engine::GameObject> cam;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  void ShowSpinAd();
  void Spin();
  void OnGoldSpin();
  void OnCollect();
  void OnEnergy();

  engine::Routine SpinTheWheel(float seconds, float maxAngle);
  // "SECONDS MAXANGLE", for scripts.
  void SpinTheWheelText(const std::string& arguments);
  engine::Routine spinnerWaiter();
  engine::Routine waitParticles();

 private:
  void ShowBalances();
  void PlaySound(const engine::Ref<platform::media::AudioClip>& clip);
  // The free spin's wait: its clock text, and the spin again once twelve hours have passed.
  void CountDownFreeSpin();
  void HidePrizeIcons();
  void StartTurn();
  // The slot's prize code, or none (logged) for a slot the wheel does not have.
  [[nodiscard]] std::optional<int> PrizeOfSlot(int slot) const;
  [[nodiscard]] engine::GameObject* IconOf(int code) const;
};

}  // namespace gz
