/*
 * Runs a prize wheel from draw to payout. Spin and OnGoldSpin draw itemNumber and start the
 * SpinTheWheel routine, which turns the wheel, opens the reward panel and shows the slot's icon;
 * OnCollect later pays the slot still held in itemNumber. The saved kSpin flag and kSpinTime stamp
 * govern the free spin, while spinning and goldSpin keep a new spin from starting over a running
 * one. Icon and payout both go through PrizeOfCode, so they agree on what a code means.
 */
#include "menu/SpinWheel.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>

#include "ads/AdConfig.h"
#include "menu/StoredValues.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Widgets.h"
#include "progress/PrefKeys.h"
#include "progress/Wallet.h"

namespace gz {
namespace {
using engine::PlayerPrefs;

enum class Prize { None, Energy, Gold, Cash, Gernade };

// Two codes per prize kind; any other code is a blank slot.
constexpr Prize PrizeOfCode(int code) {
  // The position in the table is the code: 2 and 4 are Gold, 5 and 8 are Gernade. Codes such as 9
  // or -1 fall outside it and become None.
  constexpr Prize kByCode[] = {Prize::None,    Prize::Energy, Prize::Gold, Prize::Cash,   Prize::Gold,
                               Prize::Gernade, Prize::Energy, Prize::Cash, Prize::Gernade};
  return code >= 0 && code < static_cast<int>(std::size(kByCode)) ? kByCode[code] : Prize::None;
}

struct Payout {
  progress::Currency currency;
  int amount;
};
constexpr Payout PayoutOf(Prize p) {
  switch (p) {
    case Prize::Energy:
      return {progress::Currency::Energy, 5};
    case Prize::Gold:
      return {progress::Currency::Gold, 5};
    case Prize::Cash:
      return {progress::Currency::Cash, 200};
    case Prize::Gernade:
      return {progress::Currency::Gernade, 1};
    case Prize::None:
      break;
  }
  // An amount of 0 tells OnCollect that there is nothing to pay; the currency beside it has no
  // meaning.
  return {{}, 0};
}

using platform::ui::Show;

void Write(const engine::Ref<platform::ui::Text>& label, int value) {
  if (auto* t = label.Get()) t->text = std::to_string(value);
}
}  // namespace

void SpinWheel::Start() {
  // A wheel takes the shared reference only while it is empty. The video reward registered below
  // finds the wheel through it.
  if (!m_Instance.Get()) m_Instance = engine::Ref<SpinWheel>(this);
  cam = engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag("MainCamera"));
  ShowBalances();
  spinning = false;
  // Integer division, as the wheel art is laid out: 7 slots are 51 degrees apart.
  anglePerItem = prize.empty() ? 0.0f : static_cast<float>(360 / static_cast<int>(prize.size()));
  // Any value but -1 grants a free spin, and writing -1 back keeps the next Start from granting it
  // again.
  if (PlayerPrefs::GetInt(keys::kRoze) != -1) {
    PlayerPrefs::SetInt(keys::kSpin, 1);
    PlayerPrefs::SetInt(keys::kRoze, -1);
  }
}

// The countdown comes before the button, so the frame that frees the spin also enables the button.
void SpinWheel::Update() {
  ShowBalances();
  CountDownFreeSpin();
  if (auto* button = freeSpinButton.Get()) button->interactable = PlayerPrefs::GetInt(keys::kSpin) == 1;
}

void SpinWheel::CountDownFreeSpin() {
  auto* label = time.Get();
  if (PlayerPrefs::GetInt(keys::kSpin) != 0) {
    if (label) label->text = stored::FormatClock(0, 0, 0);
    return;
  }
  // The total time since the last free spin, so that a day's absence unlocks it as well.
  const double elapsed = stored::Now().SecondsSince(stored::ReadTextDate(keys::kSpinTime));
  if (elapsed >= kFreeSpinSeconds) {
    PlayerPrefs::SetInt(keys::kSpin, 1);
    if (label) label->text = stored::FormatClock(0, 0, 0);
    return;
  }
  // Hours count down from 11, minutes and seconds from 59. At 3725 s after the spin, which is 1 h
  // 2 min 5 s, the clock shows 10:57:54. The test above keeps whole below 43200, so the hours do
  // not go negative.
  const int whole = static_cast<int>(std::floor(elapsed));
  if (label) label->text = stored::FormatClock(11 - whole / 3600, 59 - whole / 60 % 60, 59 - whole % 60);
}

// Closing the panel stops the turn and the paid-spin lock with their routines; left set, they
// would refuse every spin until the menu scene is loaded again. The turn's prize is lost.
void SpinWheel::OnDisable() {
  spinning = false;
  goldSpin = 0;
}

void SpinWheel::ShowBalances() {
  Write(cashCount, progress::Wallet{}.Balance(progress::Currency::Cash));
  Write(goldCount, progress::Wallet{}.Balance(progress::Currency::Gold));
  Write(energyCount, progress::Wallet{}.Balance(progress::Currency::Energy));
}

void SpinWheel::PlaySound(const engine::Ref<platform::media::AudioClip>& clip) {
  if (auto* c = cam.Get())
    if (auto* source = c->GetComponent<platform::media::AudioSource>()) source->PlayOneShot(clip.Get(), 1.0f);
}

// SpinTheWheel only switches an icon on, so the last prize's icon must be cleared before the next
// turn or both could show.
void SpinWheel::HidePrizeIcons() {
  for (auto* icon : {&gold, &cash, &energy, &gernade}) Show(*icon, false);
}

// Only asks for the video. The turn comes when the reward registered under the same name, "Spin",
// calls Spin, which tests both conditions again.
void SpinWheel::ShowSpinAd() {
  if (PlayerPrefs::GetInt(keys::kSpin) == 1 && !spinning) AdConfig::Instance()->ShowNetworkRewardAd("Spin");
}

void SpinWheel::Spin() {
  PlaySound(clickSound);
  HidePrizeIcons();
  // A reward that arrives while the wheel turns, or after the free spin was used, is dropped.
  if (PlayerPrefs::GetInt(keys::kSpin) != 1 || spinning) return;
  randomTime = engine::Random::Range(1, 2);
  itemNumber = engine::Random::Range(0, static_cast<int>(prize.size()));
  // The stamp and the cleared flag are saved before the wheel moves, so closing the panel in
  // mid-turn does not give the free spin back. CountDownFreeSpin measures from this stamp.
  stored::SaveTextDate(keys::kSpinTime, stored::Now());
  PlayerPrefs::SetInt(keys::kSpin, 0);
  StartTurn();
}

void SpinWheel::OnGoldSpin() {
  if (goldSpin != 0) return;
  PlaySound(clickSound);
  // A paid spin started while the free one still turns would take the gold and be lost.
  if (spinning || !progress::Wallet{}.Spend(progress::Currency::Gold, kSpinPrice, progress::Reason::Wheel))
    return;
  // Reached only once the price is paid. goldSpin refuses further paid spins until spinnerWaiter
  // clears it after 5 s or OnDisable does; the turn itself takes 2 s.
  goldSpin = 1;
  HidePrizeIcons();
  randomTime = 1;
  itemNumber = engine::Random::Range(0, static_cast<int>(prize.size()));
  StartTurn();
  StartCoroutine("spinnerWaiter", spinnerWaiter());
}

void SpinWheel::StartTurn() {
  // The target is whole turns plus the slot's angle: with 7 slots, slot 3 and randomTime 1 it is
  // 51 * 3 + 360 = 513 degrees, reached in 2 s.
  StartCoroutine("SpinTheWheel", SpinTheWheel(kSecondsPerTurn * static_cast<float>(randomTime),
                                              anglePerItem * static_cast<float>(itemNumber) +
                                                  360.0f * static_cast<float>(randomTime)));
}

engine::Routine SpinWheel::SpinTheWheel(float seconds, float maxAngle) {
  // Set here and not in StartTurn, so that a turn started by SpinTheWheelText holds the lock too.
  spinning = true;
  float t = 0.0f;
  const float startAngle = transform().localEulerAngles().z;
  // maxAngle comes in as the angle to end at and becomes the distance to travel: from a start of
  // 90 degrees, 513 leaves 423. The wheel therefore ends on its slot wherever it stood before.
  maxAngle -= startAngle;
  const int pick = engine::Random::Range(0, static_cast<int>(animationCurves.size()));
  const engine::AnimationCurve* curve = pick < static_cast<int>(animationCurves.size())
                                            ? &animationCurves[static_cast<std::size_t>(pick)]
                                            : nullptr;
  // With no curve to pick, the turn runs at constant speed. A length of zero or less skips the
  // loop and goes straight to the end angle.
  while (t < seconds) {
    const float progress = t / seconds;
    transform().SetLocalEulerAngles(
        {0.0f, 0.0f, startAngle + maxAngle * (curve ? curve->Evaluate(progress) : progress)});
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // The loop's last step is drawn before the full time is reached, and a curve need not end at 1,
  // so the end angle is set outright.
  transform().SetLocalEulerAngles({0.0f, 0.0f, startAngle + maxAngle});
  spinning = false;
  Show(rewardPanel, true);
  if (const std::optional<int> code = PrizeOfSlot(itemNumber))
    if (auto* icon = IconOf(*code)) icon->SetActive(true);
}

void SpinWheel::SpinTheWheelText(const std::string& arguments) {
  std::istringstream in(arguments);
  float seconds = 0.0f, maxAngle = 0.0f;
  // An infinite length would never let the routine's loop end, and a NaN angle would reach the
  // transform. Words after the second number are ignored.
  if (!(in >> seconds >> maxAngle) || !std::isfinite(seconds) || !std::isfinite(maxAngle)) {
    engine::Log::Error(fmt::format("SpinTheWheel \"{}\": expected \"SECONDS MAXANGLE\"", arguments));
    return;
  }
  StartCoroutine("SpinTheWheel", SpinTheWheel(seconds, maxAngle));
}

engine::Routine SpinWheel::spinnerWaiter() {
  co_await engine::WaitForSeconds{kGoldSpinLock};
  goldSpin = 0;
}

std::optional<int> SpinWheel::PrizeOfSlot(int slot) const {
  if (slot >= 0 && slot < static_cast<int>(prize.size())) return prize[static_cast<std::size_t>(slot)];
  engine::Log::Warning(
      fmt::format("SpinWheel: slot {} is not one of the wheel's {} slots; no prize", slot, prize.size()));
  return std::nullopt;
}

engine::GameObject* SpinWheel::IconOf(int code) const {
  switch (PrizeOfCode(code)) {
    case Prize::Energy:
      return energy.Get();
    case Prize::Gold:
      return gold.Get();
    case Prize::Cash:
      return cash.Get();
    case Prize::Gernade:
      return gernade.Get();
    case Prize::None:
      break;
  }
  return nullptr;
}

// The prize is paid here, not when the wheel stops. A blank slot has amount 0 and a slot outside
// the wheel has no code, so both skip the wallet while the sound and particles still come.
void SpinWheel::OnCollect() {
  PlaySound(bonusSound);
  if (const std::optional<int> code = PrizeOfSlot(itemNumber))
    if (const Payout p = PayoutOf(PrizeOfCode(*code)); p.amount > 0)
      progress::Wallet{}.Add(p.currency, p.amount, progress::Reason::Wheel);
  Show(particles, true);
  StartCoroutine("waitParticles", waitParticles());
}

engine::Routine SpinWheel::waitParticles() {
  co_await engine::WaitForSeconds{0.0f};
  Show(particles, false);
  Show(rewardPanel, false);
}

void SpinWheel::OnEnergy() {
  PlaySound(clickSound);
  Show(energyPanel, true);
}

namespace {
const bool bound = engine::Bind<SpinWheel>("SpinWheel")
                       .Static("m_Instance", [] { return &SpinWheel::m_Instance; })
                       .Field("prize", &SpinWheel::prize)
                       .Field("animationCurves", &SpinWheel::animationCurves)
                       .Field("spinning", &SpinWheel::spinning)
                       .Field("anglePerItem", &SpinWheel::anglePerItem)
                       .Field("randomTime", &SpinWheel::randomTime)
                       .Field("itemNumber", &SpinWheel::itemNumber)
                       .Field("goldSpin", &SpinWheel::goldSpin)
                       .Field("gold", &SpinWheel::gold)
                       .Field("cash", &SpinWheel::cash)
                       .Field("energy", &SpinWheel::energy)
                       .Field("gernade", &SpinWheel::gernade)
                       .Field("rewardPanel", &SpinWheel::rewardPanel)
                       .Field("particles", &SpinWheel::particles)
                       .Field("energyPanel", &SpinWheel::energyPanel)
                       .Field("cashCount", &SpinWheel::cashCount)
                       .Field("goldCount", &SpinWheel::goldCount)
                       .Field("energyCount", &SpinWheel::energyCount)
                       .Field("time", &SpinWheel::time)
                       .Field("freeSpinButton", &SpinWheel::freeSpinButton)
                       .Field("clickSound", &SpinWheel::clickSound)
                       .Field("bonusSound", &SpinWheel::bonusSound)
                       .Field("cam", &SpinWheel::cam)
                       .Handler("ShowSpinAd", &SpinWheel::ShowSpinAd)
                       .Handler("OnGoldSpin", &SpinWheel::OnGoldSpin)
                       .Handler("OnCollect", &SpinWheel::OnCollect)
                       .Handler("OnEnergy", &SpinWheel::OnEnergy)
                       .Operation("Spin", &SpinWheel::Spin)
                       .Operation("SpinTheWheel", &SpinWheel::SpinTheWheelText)
                       .Operation("spinnerWaiter", &SpinWheel::spinnerWaiter)
                       .Operation("waitParticles", &SpinWheel::waitParticles);

// The wheel's video spins the live wheel (none, nothing).
const bool paid = AdConfig::RegisterReward("Spin", [](AdConfig&) {
  if (SpinWheel* wheel = SpinWheel::m_Instance.Get().Get()) wheel->Spin();
});
}  // namespace

}  // namespace gz
