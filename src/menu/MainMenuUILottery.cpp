// MainMenuUI: the reward strip (lottery). A weighted pick decides the reward before the strip
// moves; the strip scrolls left until the chosen cell passes the marker, and only then is the
// reward stored. Its per-frame steps run from MainMenuUI::Update.
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "ads/AdConfig.h"
#include "menu/MainMenuUI.h"
#include "menu/MenuUi.h"
#include "menu/StoredValues.h"
#include "menu/WeightedRandomBag.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ScriptArguments.h"
#include "progress/PrefKeys.h"
#include "progress/Wallet.h"
#include "weapons/WeaponCatalogue.h"

namespace gz {
namespace {
using engine::PlayerPrefs;

constexpr int kDrawPrice = 200;          // a gold draw needs more than this
constexpr float kScrollStep = 0.2f;      // world units to the left per tick
constexpr float kScrollSeconds = 0.01f;  // between ticks
constexpr float kResultSeconds = 3.0f;
constexpr float kPanelX = -6.0f;  // where the strip rests while the panel is open
// The first reward cell stops at -2674 in the strip's local units; each cell is 200 wide.
constexpr float kFirstStop = -2674.0f;
constexpr float kCellWidth = 200.0f;

// One cell of the strip. A weapon reward is granted while the weapon is not owned;
// otherwise its cash replacement is.
struct Reward {
  double weight;
  std::string_view text;
  progress::Currency currency;  // what a plain reward adds to
  int amount;
  int weapon = 0;  // its number, for a weapon reward
  std::string_view cashText = {};
  int cash = 0;
};
// Index 0 is the strip's blank start: weight 0, nothing granted.
constexpr Reward kRewards[] = {
    {0.0, "", progress::Currency::Cash, 0},
    {12.0, "Grenade X 3", progress::Currency::Gernade, 3},
    {15.0, "Cash X 2000", progress::Currency::Cash, 2000},
    {16.0, "Engery X 50", progress::Currency::Energy, 50},
    {13.0, "First Aid X 3", progress::Currency::Health, 3},
    {4.0, "AK-47", progress::Currency::Cash, 0, 2, "Cash X 1000", 1000},
    {0.5, "M82A1", progress::Currency::Cash, 0, 21, "Cash X 4000", 4000},
    {2.0, "FAMAS", progress::Currency::Cash, 0, 3, "Cash X 2000", 2000},
    {2.5, "M1014", progress::Currency::Cash, 0, 11, "Cash X 2000", 2000},
    {1.5, "M1014-A", progress::Currency::Cash, 0, 12, "Cash X 3000", 3000},
    {1.0, "M1014-B", progress::Currency::Cash, 0, 13, "Cash X 5000", 5000},
    {0.5, "M107", progress::Currency::Cash, 0, 22, "Cash X 10000", 10000},
    {6.0, "Grenade X 6", progress::Currency::Gernade, 6},
    {6.0, "Cash X 3000", progress::Currency::Cash, 3000},
    {10.0, "Engery X 100", progress::Currency::Energy, 100},
    {6.0, "First Aid X 6", progress::Currency::Health, 6},
    {4.0, "Cash X 5000", progress::Currency::Cash, 5000},
};
constexpr int kRewardCount = static_cast<int>(std::size(kRewards));

void PutStripAt(const engine::Ref<engine::GameObject>& content, float x) {
  if (auto* g = content.Get()) g->transform().localPosition = {x, 0.0f, 0.0f};
}
}  // namespace

int MainMenuUI::RandomRewardIndex() {
  WeightedRandomBag<int> bag;
  for (int i = 0; i < kRewardCount; ++i) bag.AddEntry(i, kRewards[i].weight);
  const int index = bag.GetRandom();
  TargetPositionX = kFirstStop - (static_cast<float>(index) * kCellWidth - kCellWidth);
  isScroll = true;
  return index;
}

bool MainMenuUI::LotteryBusy() const {
  // A second draw while the strip moves would replace the reward it is carrying.
  return isScroll;
}

void MainMenuUI::BeginDraw() {
  // The last result makes way: its hiding routine would clear the new draw's reward before the
  // strip stops.
  StopCoroutine("HideReward");
  menu::Show(RewardPlane, false);
  InvokeRepeating("StartScroll", kScrollSeconds, kScrollSeconds);
  RewardIndex = RandomRewardIndex();
}

void MainMenuUI::OnLotteryByGold() {
  Click();
  if (LotteryBusy() || progress::Wallet{}.Balance(progress::Currency::Gold) <= kDrawPrice) return;
  PutStripAt(Content, 0.0f);
  (void)progress::Wallet{}.Spend(progress::Currency::Gold, kDrawPrice, progress::Reason::Lottery);
  BeginDraw();
}

void MainMenuUI::OnLotteryByAd() {
  Click();
  if (LotteryBusy() || PlayerPrefs::GetInt(keys::kAdLottery) <= 0) return;
  PutStripAt(Content, 0.0f);
  AdConfig::Instance()->ShowNetworkRewardAd("LotteryByAd");
}

void MainMenuUI::AdCallback() {
  auto* content = Content.Get();
  if (!content || !content->activeInHierarchy()) return;
  if (LotteryBusy()) {
    engine::Log::Warning("lottery: an ad draw arrived while a draw runs; dropped");
    return;
  }
  PutStripAt(Content, 0.0f);
  BeginDraw();
}

void MainMenuUI::OnAdLottery() {
  if (LotteryBusy()) {
    engine::Log::Warning("lottery: the free draw arrived while a draw runs; it stays available");
    return;
  }
  // From the strip's start, so that the chosen cell stops at the marker.
  PutStripAt(Content, 0.0f);
  BeginDraw();
  AdConfig::Instance()->ConvertDateTimeToLongAndSave(stored::Now(), std::string(keys::kFreeAdTime));
  PlayerPrefs::SetInt(keys::kAdLottery, 0);
}

void MainMenuUI::StartScroll() {
  if (auto* g = Content.Get()) g->transform().Translate({-kScrollStep, 0.0f, 0.0f});
}

void MainMenuUI::CheckCanScroll() {
  if (!isScroll) return;
  auto* content = Content.Get();
  if (!content || content->transform().localPosition.x >= TargetPositionX) return;
  CancelInvoke("StartScroll");
  isScroll = false;
  ShowReaward();
  TargetPositionX = 0.0f;
}

void MainMenuUI::ShowReaward() {
  if (RewardIndex >= 1 && RewardIndex < kRewardCount) {
    const Reward& r = kRewards[RewardIndex];
    RewardItemShow(RewardIndex, true);
    const std::string_view weaponKey = WeaponCatalogue::OwnershipKey(r.weapon);
    if (r.weapon == 0) {
      menu::SetText(ItemName, std::string(r.text));
      progress::Wallet{}.Add(r.currency, r.amount, progress::Reason::Lottery);
    } else if (PlayerPrefs::GetInt(weaponKey) <= 0) {
      menu::SetText(ItemName, std::string(r.text));
      PlayerPrefs::SetInt(weaponKey, 1);
    } else {
      menu::SetText(ItemName, std::string(r.cashText));
      progress::Wallet{}.Add(progress::Currency::Cash, r.cash, progress::Reason::Lottery);
    }
  } else if (RewardIndex != 0) {
    engine::Log::Warning(
        fmt::format("lottery: reward {} is not a cell of the strip; nothing granted", RewardIndex));
  }
  menu::Show(RewardPlane, true);
  StartCoroutine("HideReward", HideReward());
}

void MainMenuUI::RewardItemShowText(const std::string& arguments) {
  if (const auto read = platform::engine::ReadIntAndFlag(arguments, "RewardItemShow"))
    RewardItemShow(read->first, read->flag.value_or(true));
}

void MainMenuUI::RewardItemShow(int num, bool visible) {
  for (int i = 0; i < static_cast<int>(RewardItem.size()); ++i)
    menu::ShowAt(RewardItem, i, i == num - 1 ? visible : false);
}

engine::Routine MainMenuUI::HideReward() {
  co_await engine::WaitForSeconds{kResultSeconds};
  menu::Show(RewardPlane, false);
  RewardIndex = -1;
}

void MainMenuUI::ShowLotteryPanel() {
  Click();
  if (auto* g = Content.Get()) {
    engine::Vector3 p = g->transform().localPosition;
    p.x = kPanelX;
    g->transform().localPosition = p;
  }
  menu::Show(LotteryPanel, true);
}

void MainMenuUI::HideLotteryPanel() {
  if (isScroll) return;
  Click();
  CancelInvoke("StartScroll");
  if (auto* g = Content.Get()) {
    engine::Vector3 p = g->transform().localPosition;
    p.x = kPanelX;
    g->transform().localPosition = p;
  }
  menu::Show(LotteryPanel, false);
}

void MainMenuUI::UpdateLottery() {
  menu::Show(RedDot, PlayerPrefs::GetInt(keys::kAdLottery) > 0);
  CheckCanScroll();
}

namespace {
const bool bound = engine::Bind<MainMenuUI>("MainMenuUI")
                       .Handler("ShowLotteryPanel", &MainMenuUI::ShowLotteryPanel)
                       .Handler("HideLotteryPanel", &MainMenuUI::HideLotteryPanel)
                       .Handler("OnLotteryByGold", &MainMenuUI::OnLotteryByGold)
                       .Handler("OnLotteryByAd", &MainMenuUI::OnLotteryByAd)
                       .Operation("AdCallback", &MainMenuUI::AdCallback)
                       .Operation("OnAdLottery", &MainMenuUI::OnAdLottery)
                       .Operation("RandomRewardIndex", &MainMenuUI::RandomRewardIndex)
                       .Operation("StartScroll", &MainMenuUI::StartScroll)
                       .Operation("CheckCanScroll", &MainMenuUI::CheckCanScroll)
                       .Operation("ShowReaward", &MainMenuUI::ShowReaward)
                       .Operation("RewardItemShow", &MainMenuUI::RewardItemShowText)
                       .Operation("HideReward", &MainMenuUI::HideReward);

// The lottery's videos and its interstitial pay the live menu (none, nothing).
void PayLotteryByAd(AdConfig&) {
  if (MainMenuUI* menu = MainMenuUI::m_Instance.Get().Get()) menu->AdCallback();
}
const bool paid = AdConfig::RegisterReward("FreeLottery",
                                           [](AdConfig&) {
                                             if (MainMenuUI* menu = MainMenuUI::m_Instance.Get().Get())
                                               menu->OnAdLottery();
                                           }) &&
                  AdConfig::RegisterReward("LotteryByAd", &PayLotteryByAd) &&
                  AdConfig::RegisterInterstitialClosed(&PayLotteryByAd);
}  // namespace

}  // namespace gz
