/*
 * Runs the screen a player passes between choosing a level and playing it, with its state split
 * between stored preferences and a few members. Start shows the level's mission, drawing a random
 * one for later levels, and Update rereads the loadout and balances so that spending shows without
 * an explicit refresh. Buying takes three steps: a buy or ad method stores the pending item,
 * OnPerYes charges for it, and OnCollect hands it over and clears it. OnStart checks the energy,
 * then leaves the payment and the change of panels to a routine, while click blocks a second start
 * and the way back.
 */
#include "menu/MissionController.h"

#include <algorithm>

#include "ads/AdConfig.h"
#include "ads/EventNames.h"
#include "menu/LevelController.h"
#include "menu/MenuUi.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "progress/PrefKeys.h"
#include "progress/Wallet.h"
#include "weapons/WeaponCatalogue.h"

namespace gz {
namespace {
using engine::PlayerPrefs;
using menu::Show;

// Levels 1 to 5 can show the tutorial object; OnMissionStatement hides it from level 6 on.
constexpr int kLastTutorialLevel = 5;
constexpr int kLastFixedLevel = 10;
constexpr int kMissionBase = 4;           // enemies to kill = draw + 4
constexpr int kGernade = 1, kHealth = 2;  // "MissionBuy"
// The mission statements of the fixed levels 1-10.
constexpr std::string_view kStatements[kLastFixedLevel] = {"1", "2", "3", "3", "4", "4", "5", "6", "6", "6"};

// Exclusive bound of the random mission size: 0-4 for levels 11-20, 0-5 for 21-30, 0-6 above.
int MissionBound(int level) {
  return level <= 20 ? 5 : level <= 30 ? 6 : 7;
}

}  // namespace

// ---------------------------------------------------------------- start

void MissionController::Start() {
  // The level selection runs this start while the screen is still hidden and then shows it; the
  // engine's own first start that follows is the same start again and must not draw a second
  // mission.
  if (!gameObject().activeInHierarchy()) {
    // Only marks the early run; the start itself goes on below, so the mission is already drawn
    // when the screen appears.
    startedWhileHidden = true;
  } else if (startedWhileHidden) {
    startedWhileHidden = false;
    return;
  }
  // The first live instance stays registered; a later one takes the place only once the reference
  // is empty. The ad rewards at the end of the file reach the screen through it.
  if (!m_Instance.Get()) m_Instance = engine::Ref<MissionController>(this);
  OnMissionStatement();
  // A one-time request: the flag is cleared as it is read, so the page is worked out once and
  // later starts leave kLevelTemp alone.
  if (PlayerPrefs::GetInt(keys::kInGame1) == 1) {
    PlayerPrefs::SetInt(keys::kInGame1, 0);
    // The page of the level selection that holds this level; never a page past the last one.
    const int level = std::clamp(PlayerPrefs::GetInt(keys::kLevelCount), 1,
                                 LevelController::kLastPage + LevelController::kButtons);
    // Integer division drops the remainder, leaving the multiple of kButtons at which the level's
    // page begins. Level 1 and level kButtons both give 0, and level kButtons + 1 gives kButtons.
    // The clamp to at least 1 keeps level - 1 from going negative.
    PlayerPrefs::SetInt(keys::kLevelTemp,
                        (level - 1) / LevelController::kButtons * LevelController::kButtons);
  }
  // Until this is set, ShowLoadout keeps every weapon preview switched off.
  isShowGun = true;
  Show(bannerContainer, false);
  engine::Time::SetTimeScale(1.0f);
  // Click and OnCollect play their sounds through this object; without it menu::Play does nothing.
  cam = menu::FindMainCamera();
  ShowCounts();
  levelNumber = PlayerPrefs::GetInt(keys::kLevelCount);
  menu::SetText(missionNumber, "LEVEL " + std::to_string(levelNumber));
}

// Not a plain refresh: above level 10 each call draws a new mission and overwrites the stored one,
// which is why Start takes care not to run it twice.
void MissionController::OnMissionStatement() {
  // Despite its name, the key is read here as the number of the chosen level.
  const int n = PlayerPrefs::GetInt(keys::kLevelCount);
  levelNumber = n;
  if (n <= 0) return;  // nothing chosen: nothing shown
  // A stored -1 under the level's own tutorial key keeps the tutorial hidden; other values,
  // including an unset 0, show it.
  if (n <= kLastTutorialLevel)
    Show(missionTuto, PlayerPrefs::GetInt(keys::TutorialKey(n)) != -1);
  else
    Show(missionTuto, false);
  if (n <= kLastFixedLevel) {
    // n is between 1 and 10 here, so the index stays between 0 and 9: level 4 reads element 3,
    // which is "3".
    menu::SetText(missionStatement, std::string(kStatements[static_cast<std::size_t>(n - 1)]));
    return;
  }
  random = MissionBound(n);
  // The upper bound is exclusive. For level 25 the bound is 6, so the draw is 0 to 5 and the text
  // shows 4 to 9.
  totalEnemies = engine::Random::Range(0, random);
  // The raw draw is stored, without kMissionBase; a reader of this key has to add the 4 itself to
  // match the text shown.
  PlayerPrefs::SetInt(keys::kTotalMission, totalEnemies);
  menu::SetText(missionStatement, std::to_string(totalEnemies + kMissionBase));
}

// ---------------------------------------------------------------- per frame

void MissionController::Update() {
  // A frame has run, so the start that could follow a hidden one is over. If the mark stayed, a
  // later start on the visible screen would be skipped as a repeat.
  startedWhileHidden = false;
  ShowLoadout();
  ShowCounts();
}

void MissionController::ShowLoadout() {
  // An empty result means no preview at all: either the guns are not to be shown or the stored
  // weapon has no slot in this group.
  const std::optional<int> primary =
      isShowGun ? WeaponCatalogue::MissionPrimarySlot(PlayerPrefs::GetInt(keys::kPrimaryWeapon))
                : std::nullopt;
  const std::optional<int> secondary =
      isShowGun ? WeaponCatalogue::MissionSecondarySlot(PlayerPrefs::GetInt(keys::kSecondaryWeapon))
                : std::nullopt;
  // At most one preview is active; a slot number beyond the list simply leaves them all off.
  for (std::size_t i = 0; i < primaryWeapon.size(); ++i)
    if (auto* g = primaryWeapon[i].Get()) g->SetActive(primary && *primary == static_cast<int>(i));
  for (std::size_t i = 0; i < secondaryWeapon.size(); ++i)
    if (auto* g = secondaryWeapon[i].Get()) g->SetActive(secondary && *secondary == static_cast<int>(i));
}

void MissionController::ShowCounts() {
  menu::ShowCount(gernadeCount, keys::kGernade);
  menu::ShowCount(healthCount, keys::kHealth);
  menu::ShowCount(cash, keys::kCash);
  menu::ShowCount(gold, keys::kGold);
  menu::ShowCount(energy, keys::kEnergy);
}

void MissionController::Click() {
  menu::Play(cam, clickSound);
}

// ---------------------------------------------------------------- start button

void MissionController::OnStart() {
  if (click != 0) return;  // the start routine is running
  Click();
  AdConfig::Instance()->RecordGameLevel("", std::string(events::kClickStart), 0);
  // Exactly 5 energy is enough. With 4 the energy offer opens instead, and click stays 0 so the
  // button works again afterwards.
  if (progress::Wallet{}.Balance(progress::Currency::Energy) < kStartEnergy) {
    Show(energyBuy, true);
    return;
  }
  // Set before the routine begins, so another press during its one-second wait can't charge the
  // energy again.
  click = 1;
  PlayerPrefs::SetInt(keys::kInGame1, 0);
  StartCoroutine(waitStart());
}

// Takes the energy at once, shows missionStar for a second, then swaps the mission panel for the
// loader. OnStart has already checked the balance, so the result of the spending is not looked at.
engine::Routine MissionController::waitStart() {
  Show(missionStar, true);
  (void)progress::Wallet{}.Spend(progress::Currency::Energy, kStartEnergy, progress::Reason::Energy);
  co_await engine::WaitForSeconds{kStartSeconds};
  Show(missionStar, false);
  // No wait follows this point, so the loader is shown and click released in the same step that
  // hides the panel.
  Show(missionPanel, false);
  Show(loadingPanel, true);
  Show(LoadingCont, true);  // showing the loader starts the level load
  Show(bannerContainer, true);
  click = 0;
}

void MissionController::OnBack() {
  // The start routine has taken the energy: leaving now would stop it with the start button
  // still blocked, so the start goes on.
  if (click != 0) return;
  Click();
  Show(levelPanel, true);
  Show(missionPanel, false);
  // The level selection is started again by hand, since its state may date from before this screen
  // was opened.
  if (LevelController* levels = levelControl.Get()) levels->Start();
}

// ---------------------------------------------------------------- purchases

void MissionController::OnGernadeBuy() {
  Click();
  // Only a check: nothing is charged until OnPerYes. 299 cash stops here, 300 goes on to the
  // confirmation.
  if (progress::Wallet{}.Balance(progress::Currency::Cash) < kGernadePrice) return;
  PlayerPrefs::SetInt(keys::kMissionBuy, kGernade);
  // Clears a mark left by an ad confirmation that was declined, because OnPerNo doesn't reset it;
  // otherwise this purchase would go through on a short balance.
  adPurchase = false;
  Show(permissionPanel, true);
}

void MissionController::OnHealthBuy() {
  Click();
  if (progress::Wallet{}.Balance(progress::Currency::Gold) < kHealthPrice) return;
  PlayerPrefs::SetInt(keys::kMissionBuy, kHealth);
  adPurchase = false;
  Show(permissionPanel, true);
}

void MissionController::OnFreeGre() {
  // The name must match the one registered at the end of the file, whose callback leads to
  // OnGernadeFree.
  AdConfig::Instance()->ShowNetworkRewardAd("FreeGre");
}

void MissionController::OnFreeAid() {
  AdConfig::Instance()->ShowNetworkRewardAd("FreeAid");
}

// The ad opens the same confirmation as a purchase, at the same price; only its balance was
// never tested.
void MissionController::OnGernadeFree() {
  PlayerPrefs::SetInt(keys::kMissionBuy, kGernade);
  // Lets OnPerYes complete even when the balance is below the price.
  adPurchase = true;
  Show(permissionPanel, true);
}

void MissionController::OnAidFree() {
  PlayerPrefs::SetInt(keys::kMissionBuy, kHealth);
  adPurchase = true;
  Show(permissionPanel, true);
}

void MissionController::OnPerYes() {
  Click();
  // Returns whether the item is to be handed over, not whether the full price was paid. With 120
  // cash and a price of 300, a purchase returns false and keeps the 120; after an ad the 120 is
  // taken and the result is true.
  const auto charge = [this](progress::Currency currency, int price, progress::Reason reason) {
    constexpr progress::Wallet wallet{};
    if (wallet.Spend(currency, price, reason)) return true;
    // Short: a purchase buys nothing; after a watched ad the item still comes and the balance
    // stops at zero.
    if (!adPurchase) return false;
    wallet.SpendUpTo(currency, price, reason);
    return true;
  };
  const int pending = PlayerPrefs::GetInt(keys::kMissionBuy);
  const bool paid =
      pending == kGernade  ? charge(progress::Currency::Cash, kGernadePrice, progress::Reason::Grenade)
      : pending == kHealth ? charge(progress::Currency::Gold, kHealthPrice, progress::Reason::FirstAid)
                           : false;
  // Reset only after charge has read it, so that the ad's allowance covers a single confirmation.
  adPurchase = false;
  if (!paid) {
    // A short balance buys nothing: no purchase stays pending for the collect step.
    if (pending == kGernade || pending == kHealth) PlayerPrefs::SetInt(keys::kMissionBuy, 0);
    Show(permissionPanel, false);
    return;
  }
  // The item isn't added yet. kMissionBuy keeps its value so that OnCollect knows what to give.
  Show(collectPanel, true);
  Show(gernadeCollect, pending == kGernade);
  Show(healthCollect, pending == kHealth);
  Show(permissionPanel, false);
}

void MissionController::OnPerNo() {
  Show(permissionPanel, false);
}

// Gives the pending item and zeroes kMissionBuy, so a second press while the panel is still
// closing adds nothing more.
void MissionController::OnCollect() {
  Show(particle, true);
  menu::Play(cam, bonusSound);
  if (PlayerPrefs::GetInt(keys::kMissionBuy) == kGernade) {
    progress::Wallet{}.Add(progress::Currency::Gernade, 1, progress::Reason::Grenade);
    PlayerPrefs::SetInt(keys::kMissionBuy, 0);
  }
  // Reads the stored value afresh: after the grenade branch it is 0, so one press can't give both
  // items.
  if (PlayerPrefs::GetInt(keys::kMissionBuy) == kHealth) {
    PlayerPrefs::SetInt(keys::kMissionBuy, 0);
    progress::Wallet{}.Add(progress::Currency::Health, 1, progress::Reason::FirstAid);
  }
  Show(permissionPanel, false);
  StartCoroutine(waitCollect());
}

engine::Routine MissionController::waitCollect() {
  co_await engine::WaitForSeconds{kCollectSeconds};
  Show(particle, false);
  Show(collectPanel, false);
}

void MissionController::OnEnergyBuy() {
  Click();
  Show(energyBuy, true);
}

namespace {
// The registration happens while this constant is initialised. The strings are the names used for
// lookup, so renaming a member in C++ should leave its string as it is.
const bool bound = engine::Bind<MissionController>("MissionController")
                       .Static("m_Instance", [] { return &MissionController::m_Instance; })
                       .Field("missionPanel", &MissionController::missionPanel)
                       .Field("levelPanel", &MissionController::levelPanel)
                       .Field("levelControl", &MissionController::levelControl)
                       .Field("loadingPanel", &MissionController::loadingPanel)
                       .Field("LoadingCont", &MissionController::LoadingCont)
                       .Field("bannerContainer", &MissionController::bannerContainer)
                       .Field("missionStar", &MissionController::missionStar)
                       .Field("missionTuto", &MissionController::missionTuto)
                       .Field("permissionPanel", &MissionController::permissionPanel)
                       .Field("collectPanel", &MissionController::collectPanel)
                       .Field("gernadeCollect", &MissionController::gernadeCollect)
                       .Field("healthCollect", &MissionController::healthCollect)
                       .Field("particle", &MissionController::particle)
                       .Field("energyBuy", &MissionController::energyBuy)
                       .Field("primaryWeapon", &MissionController::primaryWeapon)
                       .Field("secondaryWeapon", &MissionController::secondaryWeapon)
                       .Field("cam", &MissionController::cam)
                       .Field("clickSound", &MissionController::clickSound)
                       .Field("bonusSound", &MissionController::bonusSound)
                       .Field("missionNumber", &MissionController::missionNumber)
                       .Field("missionStatement", &MissionController::missionStatement)
                       .Field("gernadeCount", &MissionController::gernadeCount)
                       .Field("healthCount", &MissionController::healthCount)
                       .Field("cash", &MissionController::cash)
                       .Field("gold", &MissionController::gold)
                       .Field("energy", &MissionController::energy)
                       .Field("levelNumber", &MissionController::levelNumber)
                       .Field("random", &MissionController::random)
                       .Field("totalEnemies", &MissionController::totalEnemies)
                       .Field("isShowGun", &MissionController::isShowGun)
                       .Field("click", &MissionController::click)
                       .Field("adPurchase", &MissionController::adPurchase)
                       .Operation("Start", &MissionController::Start)
                       .Operation("OnMissionStatement", &MissionController::OnMissionStatement)
                       .Handler("OnStart", &MissionController::OnStart)
                       .Handler("OnBack", &MissionController::OnBack)
                       .Handler("OnGernadeBuy", &MissionController::OnGernadeBuy)
                       .Handler("OnHealthBuy", &MissionController::OnHealthBuy)
                       .Handler("OnPerYes", &MissionController::OnPerYes)
                       .Handler("OnPerNo", &MissionController::OnPerNo)
                       .Handler("OnCollect", &MissionController::OnCollect)
                       .Handler("OnEnergyBuy", &MissionController::OnEnergyBuy)
                       .Handler("OnFreeGre", &MissionController::OnFreeGre)
                       .Handler("OnFreeAid", &MissionController::OnFreeAid)
                       .Operation("OnGernadeFree", &MissionController::OnGernadeFree)
                       .Operation("OnAidFree", &MissionController::OnAidFree)
                       .Operation("waitStart", &MissionController::waitStart)
                       .Operation("waitCollect", &MissionController::waitCollect);

// The mission screen's videos give their item to the live screen (none, nothing).
MissionController* LiveMission() {
  // The first Get reads the stored reference, the second the object behind it, which is null when
  // no screen is live.
  return MissionController::m_Instance.Get().Get();
}
// The && chain registers "FreeAid" only if registering "FreeGre" returned true.
const bool paid = AdConfig::RegisterReward("FreeGre",
                                           [](AdConfig& ad) {
                                             MissionController* mission = LiveMission();
                                             if (!mission) return;
                                             mission->OnGernadeFree();
                                             // Recorded only after a live screen has opened the
                                             // confirmation; with none, the callback returns
                                             // before this event.
                                             ad.RecordGameLevel({}, std::string(events::kGrenadeStartRv), 0);
                                           }) &&
                  AdConfig::RegisterReward("FreeAid", [](AdConfig& ad) {
                    MissionController* mission = LiveMission();
                    if (!mission) return;
                    mission->OnAidFree();
                    ad.RecordGameLevel({}, std::string(events::kAimStartRv), 0);
                  });
}  // namespace

}  // namespace gz
