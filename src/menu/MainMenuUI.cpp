/*
 * Drives the main menu: its handlers switch panels, change settings, swap weapons and trade gold
 * for energy, while choices that must outlast the menu go to PlayerPrefs. Start writes the
 * first-run values before it reads sensitivity, sound and music back into the view; after that
 * Update refreshes the balances and stores the slider on every frame. The energy offer runs in
 * steps, from OnEnergyOffer through goldEnergy, OnPerYes and OnCollect to waitCollect, which
 * closes the views. The table at the end binds the fields and handlers to the names they are
 * reached by.
 */
#include "menu/MainMenuUI.h"

#include "ads/AdConfig.h"
#include "ads/EventNames.h"
#include "ads/ShowLoadingAd.h"
#include "menu/MenuUi.h"
#include "menu/WeaponController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/Settings.h"
#include "progress/PrefKeys.h"
#include "progress/SettingsToggles.h"
#include "progress/Wallet.h"
#include "weapons/WeaponCatalogue.h"

namespace gz {
namespace {
using engine::PlayerPrefs;
using menu::Show;
using progress::SettingsToggles;

// The price of the offer. goldEnergy checks for it before asking, and OnPerYes takes it.
constexpr int kEnergyOfferGold = 15;
// What the 15 gold buys; OnCollect pays it out.
constexpr int kEnergyOfferEnergy = 50;
// Time between the tap on collect and the closing of the offer; OnCollect ignores further taps for
// as long.
constexpr float kCollectSeconds = 0.3f;
// Stored by WriteFirstRunValues, and from there read into the slider by Start.
constexpr float kFirstRunSensitivity = 0.6f;
// The welcome gift sets these balances; it does not add to them.
constexpr int kGiftCash = 200, kGiftGold = 20, kGiftGernade = 5, kGiftHealth = 10, kGiftEnergy = 80;
// The swap and the shop-tab openers know the weapon numbers 1-10 only.
constexpr int kLastSwapNumber = 10;
// The highest number that opens the assault tab: 5 still does, while 6 up to kLastSwapNumber open
// the sniper tab.
constexpr int kLastAssaultTab = 5;

// The handlers pass false when a panel opens and true when it closes. A missing panel, or one
// without an animator, is skipped.
void SetPanelBool(const engine::Ref<engine::GameObject>& panel, bool value) {
  if (engine::GameObject* g = panel.Get())
    if (auto* animator = g->GetComponent<platform::media::Animator>()) animator->SetBool("panel", value);
}

// Writes a block of first-run values once: while its guard is not -1, then sets the guard.
template <class Fn>
void Once(std::string_view guard, Fn&& write) {
  // Any other value, 0 included, counts as not yet written.
  if (PlayerPrefs::GetInt(guard) == -1) return;
  write();
  // Set after the values, so a run cut short in between writes the block again at the next start
  // instead of leaving some values out for good. That is harmless because the blocks store fixed
  // values and add nothing.
  PlayerPrefs::SetInt(guard, -1);
}

}  // namespace

// ---------------------------------------------------------------- start and per frame

void MainMenuUI::Start() {
  // An instance that is still there keeps its place; this one steps in only when the reference
  // yields null.
  if (!m_Instance.Get()) m_Instance = engine::Ref<MainMenuUI>(this);
  AdConfig::Instance()->RecordGameLevel(platform::sdk::Settings::Get().HomeScreenToken(), "", 0);
  startSwitcher = false;
  // A stored 1 means automatic fire. The two icons are a pair and get opposite states, so one of
  // them shows at a time; the sound and music icons below work the same way.
  const bool automatic = PlayerPrefs::GetInt(keys::kFireMode) == 1;
  Show(fireMode, automatic);
  Show(fireMode1, !automatic);
  // The welcome gift is offered at each menu start until OnCollectOneTime stores -1, so a player
  // who leaves without collecting sees it again.
  if (PlayerPrefs::GetInt(keys::kStartReward) != -1) {
    Show(startReward, true);
    PlayerPrefs::SetInt(keys::kDay1, 1);
  }
  if (ShowLoadingAd* notice = ShowLoadingAd::m_instance.Get().Get()) Show(notice->LoadingAdPanel, false);
  soundOn = musicOn = notifyOn = true;
  cam = menu::FindMainCamera();
  ShowBalances();
  // Has to come before the reads below: on a first run it stores sensitivity 0.6 and switches
  // sound and music on, and the lines after it then show those values.
  WriteFirstRunValues();
  // Needed before the first Update, which writes the slider's value back to the same key; without
  // this line the slider's initial position would replace the player's stored sensitivity.
  if (auto* slider = mouseSens.Get()) slider->SetValue(PlayerPrefs::GetFloat(keys::kMouseSensitivity));

  const bool sound = PlayerPrefs::GetInt(keys::kSound) == 1;
  Show(SoundMode, sound);
  Show(SoundMode1, !sound);
  // Sound off turns down the listener and so everything heard through it, whereas music off only
  // deactivates the music object below.
  platform::media::AudioListener::SetVolume(sound ? 1.0f : 0.0f);
  const bool music = PlayerPrefs::GetInt(keys::kMusic) == 1;
  Show(MusicMode, music);
  Show(MusicMode1, !music);
  Show(backGroundMusic, music);
}

// Four blocks, each with a guard of its own, so each is written independently of the others. A
// value added to an existing block does not reach players whose guard is already -1; it needs a
// new block with a new guard.
void MainMenuUI::WriteFirstRunValues() {
  Once(keys::kSpinC, [] {
    PlayerPrefs::SetInt(keys::kSpin, 1);
    PlayerPrefs::SetInt(keys::kLevel, 1);
    PlayerPrefs::SetInt(keys::kSound, 1);
    PlayerPrefs::SetInt(keys::kMusic, 1);
    PlayerPrefs::SetInt(keys::kFireMode, 0);
  });
  Once(keys::kPri, [] {
    PlayerPrefs::SetInt(keys::LevelWonKey(1), 0);
    // Clears six star keys: stars 1 to 3 of levels 1 and 2.
    for (int level = 1; level <= 2; ++level)
      for (int star = 1; star <= 3; ++star) PlayerPrefs::SetInt(keys::StarKey(level, star), 0);
    // Weapon 1 becomes the primary and is marked as owned, and its damage, burst, magazine and
    // range values start at 0.
    PlayerPrefs::SetInt(keys::kPrimaryWeapon, 1);
    PlayerPrefs::SetInt(WeaponCatalogue::OwnershipKey(1), 1);
    for (const auto& key : {WeaponCatalogue::DamageKey(1), WeaponCatalogue::BurstKey(1),
                            WeaponCatalogue::MagazineKey(1), WeaponCatalogue::RangeKey(1)})
      PlayerPrefs::SetInt(key, 0);
  });
  // The same for the secondary slot with weapon 11. Its guard is separate from that of the
  // primary.
  Once(keys::kSec, [] {
    PlayerPrefs::SetInt(keys::kSecondaryWeapon, 11);
    PlayerPrefs::SetInt(WeaponCatalogue::OwnershipKey(11), 1);
    for (const auto& key : {WeaponCatalogue::DamageKey(11), WeaponCatalogue::MagazineKey(11),
                            WeaponCatalogue::RangeKey(11), WeaponCatalogue::BurstKey(11)})
      PlayerPrefs::SetInt(key, 0);
  });
  // The guard and the value are different keys with similar names: kMouseSens holds the integer
  // -1, kMouseSensitivity the float that the slider shows.
  Once(keys::kMouseSens, [] { PlayerPrefs::SetFloat(keys::kMouseSensitivity, kFirstRunSensitivity); });
}

// Each balance has three labels, for the main view, the spin and the lottery, fed from one key.
// The loops go over pointers, so the references to the labels are not copied.
void MainMenuUI::ShowBalances() {
  for (const auto* text : {&cashCount, &cashCountSpin, &cashCountLottery})
    menu::ShowCount(*text, keys::kCash);
  for (const auto* text : {&goldCount, &goldCountSpin, &goldCountLottery})
    menu::ShowCount(*text, keys::kGold);
  for (const auto* text : {&energyCount, &energyCountSpin, &energyCountLottery})
    menu::ShowCount(*text, keys::kEnergy);
}

void MainMenuUI::Update() {
  // Refreshed on every frame, which is why the handlers below that spend or add to a balance do
  // not touch the labels themselves.
  ShowBalances();
  // Polling the slider takes the place of a change handler: whatever position it has is stored on
  // the next frame.
  if (const auto* slider = mouseSens.Get()) PlayerPrefs::SetFloat(keys::kMouseSensitivity, slider->value());
  UpdateLottery();
}

void MainMenuUI::Click() {
  menu::Play(cam, clickSound);
}

// ---------------------------------------------------------------- panels

void MainMenuUI::OnPlay() {
  Click();
  Show(MainPanel1, false);
  Show(MainPanel2, false);
  Show(LevelPanel, true);
  Show(bannerContainer, false);
  AdConfig::Instance()->RecordGameLevel("", std::string(events::kClickHomeStart), 0);
}

void MainMenuUI::OnSpin() {
  Click();
  // The main panels stay active here, unlike in OnPlay, so OnBackSpin has only the spin panel to
  // hide.
  Show(spinPanel, true);
  Show(bannerContainer, false);
}

void MainMenuUI::OnBackSpin() {
  Click();
  Show(spinPanel, false);
}

void MainMenuUI::OnShop() {
  Click();
  Show(shopPanel, true);
  Show(bannerContainer, false);
  AdConfig::Instance()->RecordGameLevel("", std::string(events::kShowShop), 0);
}

void MainMenuUI::BackShop() {
  Click();
  Show(shopPanel, false);
  // The main panels are hidden when the shop was opened through OpenShopOnTabOf. After OnShop or
  // OnEnergy they were still active, and showing them again changes nothing.
  Show(MainPanel1, true);
  Show(MainPanel2, true);
}

void MainMenuUI::OnEnergy() {
  Click();
  Show(shopPanel, true);
  // The WeaponController sits on the shop panel itself. OnFreeMoney is called on it once the panel
  // is shown; without the controller the shop simply opens as it does from OnShop.
  if (engine::GameObject* shop = shopPanel.Get())
    if (auto* controller = shop->GetComponent<WeaponController>()) controller->OnFreeMoney();
  Show(bannerContainer, false);
  AdConfig::Instance()->RecordGameLevel("", std::string(events::kShowShop), 0);
}

void MainMenuUI::crossEnergy() {
  Click();
  Show(energyPanel, false);
}

void MainMenuUI::OnEnergyOffer() {
  // This panel stays up behind the permission and collect views; crossEnergy closes it, or
  // waitCollect after a purchase.
  Show(energyPanel, true);
}

void MainMenuUI::OnBuyWeaponP() {
  // The weapon in the slot decides the tab, so the shop opens beside what the player now carries.
  OpenShopOnTabOf(PlayerPrefs::GetInt(keys::kPrimaryWeapon));
}

void MainMenuUI::OnBuyWeaponS() {
  OpenShopOnTabOf(PlayerPrefs::GetInt(keys::kSecondaryWeapon));
}

// NOTE: the tabs follow an older numbering (1-5 assault, 6-10 sniper); any other number, the
// shotguns and sniper rifles of today among them, leaves the tabs as they are.
void MainMenuUI::OpenShopOnTabOf(int weapon) {
  if (weapon >= 1 && weapon <= kLastAssaultTab) {
    // Both branches set all three tabs and their panels, so whichever was open before is closed.
    // The elite tab is hidden in either case.
    Show(asaultP, true);
    Show(riflePanel, true);
    Show(sniperP, false);
    Show(sniperPanel, false);
    Show(eliteP, false);
    Show(elitePanel, false);
  } else if (weapon > kLastAssaultTab && weapon <= kLastSwapNumber) {
    Show(sniperP, true);
    Show(sniperPanel, true);
    Show(asaultP, false);
    Show(riflePanel, false);
    Show(eliteP, false);
    Show(elitePanel, false);
  }
  // Reached for every number: with weapon 11, for example, neither branch runs, but the shop still
  // opens.
  Click();
  Show(shopPanel, true);
  Show(MainPanel1, false);
  Show(MainPanel2, false);
  Show(MainScript, false);
}

void MainMenuUI::mainChange() {
  Click();
  const int primary = PlayerPrefs::GetInt(keys::kPrimaryWeapon);
  const int secondary = PlayerPrefs::GetInt(keys::kSecondaryWeapon);
  // The numbers are fields and keep the match of an earlier press. The flags start afresh on each
  // call, so a slot outside 1-10 is noticed instead of being swapped with a stale number.
  bool foundPrimary = false, foundSecondary = false;
  for (int i = 1; i <= kLastSwapNumber; ++i) {
    if (i == primary) primaryNumber = i, foundPrimary = true;
    if (i == secondary) secondaryNumber = i, foundSecondary = true;
  }
  // The swap only knows numbers 1-10; with either number outside them (the secondary starts at
  // 11) or one that no weapon has, it would store a weapon that does not exist, so it stores nothing.
  if (!foundPrimary || !foundSecondary || !WeaponCatalogue::Find(primaryNumber) ||
      !WeaponCatalogue::Find(secondaryNumber))
    return;
  // Both old values are already held in the fields, so the first write loses nothing. With primary
  // 3 and secondary 7, both in the catalogue, the slots become 7 and 3.
  PlayerPrefs::SetInt(keys::kPrimaryWeapon, secondaryNumber);
  PlayerPrefs::SetInt(keys::kSecondaryWeapon, primaryNumber);
}

void MainMenuUI::OnSetting() {
  Click();
  Show(settingPanel, true);
  // crossSetting leaves the panel active with this value at true, so showing the panel is not
  // enough to reopen it.
  SetPanelBool(settingPanel, false);
  Show(bannerContainer, false);
}

void MainMenuUI::crossSetting() {
  Click();
  SetPanelBool(settingPanel, true);  // the closing animation; the panel stays active
}

void MainMenuUI::OnCredits() {
  Click();
  Show(creditPanel, true);
  SetPanelBool(creditPanel, false);
  // Credits take the place of the settings, and CrossCredit brings those back.
  Show(settingPanel, false);
}

void MainMenuUI::CrossCredit() {
  Click();
  Show(settingPanel, true);
  SetPanelBool(creditPanel, true);
  // Hidden in the same call, so the credits do not wait for a closing animation as the settings
  // do.
  Show(creditPanel, false);
  SetPanelBool(settingPanel, false);
}

void MainMenuUI::OnEXitGame() {
  Click();
  Show(quitPanel, true);
  Show(bannerContainer, false);
}

void MainMenuUI::OnYesQuit() {
  Click();
  engine::Engine::Current().os().app.Quit();
}

void MainMenuUI::OnNoQuit() {
  // Undoes the hiding in OnEXitGame, since the player stays in the menu.
  Show(bannerContainer, true);
  Click();
  Show(quitPanel, false);
}

// ---------------------------------------------------------------- settings

void MainMenuUI::OnSoundOn() {
  // The separate on and off buttons use the pair of icons that Start sets; the toggle OnSound has
  // its own pair and its own flag.
  SettingsToggles::SetSound(true, SoundMode, SoundMode1);
}

void MainMenuUI::OnSoundOff() {
  SettingsToggles::SetSound(false, SoundMode, SoundMode1);
}

void MainMenuUI::OnMusicOn() {
  // SetMusic is given only the icons, so the object that plays the music is switched here.
  Show(backGroundMusic, true);
  SettingsToggles::SetMusic(true, MusicMode, MusicMode1);
}

void MainMenuUI::OnMusicOff() {
  Show(backGroundMusic, false);
  SettingsToggles::SetMusic(false, MusicMode, MusicMode1);
}

void MainMenuUI::OnFireOn() {
  SettingsToggles::SetFireMode(true, fireMode, fireMode1);
}

void MainMenuUI::OnFireOff() {
  SettingsToggles::SetFireMode(false, fireMode, fireMode1);
}

// The toggles start as on at every menu start, whatever is stored: the first press turns off.
void MainMenuUI::OnSound() {
  Click();
  soundOn = !soundOn;
  SettingsToggles::SetSound(soundOn, soundOnImage, soundOffImage);
}

void MainMenuUI::OnMusic() {
  Click();
  musicOn = !musicOn;
  SettingsToggles::SetMusic(musicOn, musicOnImage, musicOffImage);
  Show(backGroundMusic, musicOn);
}

void MainMenuUI::OnNotify() {
  Click();
  const bool wasOn = notifyOn;
  notifyOn = !notifyOn;
  Show(notifyOffImage, wasOn);
  Show(notifyOnImage, !wasOn);
  PlayerPrefs::SetInt(keys::kFireMode, wasOn ? 0 : 1);
}

void MainMenuUI::OnSwitcher() {
  // Start resets this to false, so the first press after a menu start sends true to the animator.
  startSwitcher = !startSwitcher;
  if (auto* animator = switcherAnim.Get()) animator->SetBool("switch", startSwitcher);
}

// ---------------------------------------------------------------- outside links

void MainMenuUI::OpenLink(const std::string& url) {
  auto& os = engine::Engine::Current().os();
  if (!os.network.IsReachable()) return;  // not even the click
  Click();
  os.links.OpenURL(url);
}

void MainMenuUI::OnMoreGames() {
  OpenLink(platform::sdk::Settings::Get().DeveloperPage());
}
void MainMenuUI::OnPrivacy() {
  OpenLink(platform::sdk::Settings::Get().PrivacyPage());
}
void MainMenuUI::OnRateUs() {
  OpenLink(platform::sdk::Settings::Get().StorePage());
}

// ---------------------------------------------------------------- energy offer and welcome gift

void MainMenuUI::goldEnergy() {
  Click();
  // Only asks; no gold is taken yet. With 15 gold the dialog opens, with 14 the press does no more
  // than click. The spending happens in OnPerYes.
  if (progress::Wallet{}.Balance(progress::Currency::Gold) >= kEnergyOfferGold) Show(permissionPanel, true);
}

void MainMenuUI::OnPerYes() {
  Click();
  // The dialog opens only with enough gold, but the balance may have changed while it was open:
  // a short balance buys nothing rather than going below zero.
  if (!progress::Wallet{}.Spend(progress::Currency::Gold, kEnergyOfferGold, progress::Reason::Energy)) {
    Show(permissionPanel, false);
    return;
  }
  Show(permissionPanel, false);
  // The gold has been spent at this point; the energy follows when the player taps collect in this
  // view.
  Show(collectEnergy, true);
}

void MainMenuUI::OnPerNo() {
  Click();
  Show(permissionPanel, false);
}

void MainMenuUI::OnCollect() {
  // The collect view stays up while it closes; a second tap then would pay the energy twice.
  if (collecting) return;
  collecting = true;
  menu::Play(cam, bonusSound);
  Show(particleGold, true);
  progress::Wallet{}.Add(progress::Currency::Energy, kEnergyOfferEnergy, progress::Reason::Energy);
  // The energy has already been added, so the coroutine is left with closing the views and
  // releasing the collecting flag.
  StartCoroutine(waitCollect());
}

engine::Routine MainMenuUI::waitCollect() {
  co_await engine::WaitForSeconds{kCollectSeconds};
  Show(energyPanel, false);
  Show(particleGold, false);
  Show(collectEnergy, false);
  // Cleared only after the collect view is hidden, so no tap can slip in between. Left at true, it
  // would make OnCollect ignore the next purchase.
  collecting = false;
}

void MainMenuUI::FreeEngery() {
  Click();
  // No energy is added here; the handler only requests the ad under this name.
  AdConfig::Instance()->ShowNetworkRewardAd("FreeEngery");
}

void MainMenuUI::OnCollectOneTime() {
  menu::Play(cam, bonusSound);
  // Ends the offer: Start shows the gift only while this key is not -1.
  PlayerPrefs::SetInt(keys::kStartReward, -1);
  constexpr progress::Wallet wallet{};
  // Because the amounts are set, a second tap right after the first leaves 200 cash and 20 gold,
  // not twice as much.
  wallet.Set(progress::Currency::Cash, kGiftCash, progress::Reason::Gift);
  wallet.Set(progress::Currency::Gold, kGiftGold, progress::Reason::Gift);
  wallet.Set(progress::Currency::Gernade, kGiftGernade, progress::Reason::Gift);
  wallet.Set(progress::Currency::Health, kGiftHealth, progress::Reason::Gift);
  wallet.Set(progress::Currency::Energy, kGiftEnergy, progress::Reason::Gift);
  Show(startReward, false);
}

namespace {
// The initialiser of this constant does the binding, before any menu exists. The strings are what
// lookups by name use, so renaming a member must leave its string alone, odd spellings such as
// FreeEngery included, and a new handler needs an entry to be found by name.
const bool bound = engine::Bind<MainMenuUI>("MainMenuUI")
                       .Static("m_Instance", [] { return &MainMenuUI::m_Instance; })
                       .Field("MainPanel1", &MainMenuUI::MainPanel1)
                       .Field("MainPanel2", &MainMenuUI::MainPanel2)
                       .Field("MainScript", &MainMenuUI::MainScript)
                       .Field("LevelPanel", &MainMenuUI::LevelPanel)
                       .Field("shopPanel", &MainMenuUI::shopPanel)
                       .Field("spinPanel", &MainMenuUI::spinPanel)
                       .Field("settingPanel", &MainMenuUI::settingPanel)
                       .Field("creditPanel", &MainMenuUI::creditPanel)
                       .Field("energyPanel", &MainMenuUI::energyPanel)
                       .Field("permissionPanel", &MainMenuUI::permissionPanel)
                       .Field("collectEnergy", &MainMenuUI::collectEnergy)
                       .Field("particleGold", &MainMenuUI::particleGold)
                       .Field("startReward", &MainMenuUI::startReward)
                       .Field("particless", &MainMenuUI::particless)
                       .Field("quitPanel", &MainMenuUI::quitPanel)
                       .Field("bannerContainer", &MainMenuUI::bannerContainer)
                       .Field("riflePanel", &MainMenuUI::riflePanel)
                       .Field("sniperPanel", &MainMenuUI::sniperPanel)
                       .Field("elitePanel", &MainMenuUI::elitePanel)
                       .Field("asaultP", &MainMenuUI::asaultP)
                       .Field("sniperP", &MainMenuUI::sniperP)
                       .Field("eliteP", &MainMenuUI::eliteP)
                       .Field("fireMode", &MainMenuUI::fireMode)
                       .Field("fireMode1", &MainMenuUI::fireMode1)
                       .Field("SoundMode", &MainMenuUI::SoundMode)
                       .Field("SoundMode1", &MainMenuUI::SoundMode1)
                       .Field("MusicMode", &MainMenuUI::MusicMode)
                       .Field("MusicMode1", &MainMenuUI::MusicMode1)
                       .Field("soundOnImage", &MainMenuUI::soundOnImage)
                       .Field("soundOffImage", &MainMenuUI::soundOffImage)
                       .Field("musicOnImage", &MainMenuUI::musicOnImage)
                       .Field("musicOffImage", &MainMenuUI::musicOffImage)
                       .Field("notifyOnImage", &MainMenuUI::notifyOnImage)
                       .Field("notifyOffImage", &MainMenuUI::notifyOffImage)
                       .Field("backGroundMusic", &MainMenuUI::backGroundMusic)
                       .Field("switcherAnim", &MainMenuUI::switcherAnim)
                       .Field("mouseSens", &MainMenuUI::mouseSens)
                       .Field("cashCount", &MainMenuUI::cashCount)
                       .Field("goldCount", &MainMenuUI::goldCount)
                       .Field("energyCount", &MainMenuUI::energyCount)
                       .Field("cashCountSpin", &MainMenuUI::cashCountSpin)
                       .Field("goldCountSpin", &MainMenuUI::goldCountSpin)
                       .Field("energyCountSpin", &MainMenuUI::energyCountSpin)
                       .Field("cashCountLottery", &MainMenuUI::cashCountLottery)
                       .Field("goldCountLottery", &MainMenuUI::goldCountLottery)
                       .Field("energyCountLottery", &MainMenuUI::energyCountLottery)
                       .Field("clickSound", &MainMenuUI::clickSound)
                       .Field("bonusSound", &MainMenuUI::bonusSound)
                       .Field("cam", &MainMenuUI::cam)
                       .Field("soundOn", &MainMenuUI::soundOn)
                       .Field("musicOn", &MainMenuUI::musicOn)
                       .Field("notifyOn", &MainMenuUI::notifyOn)
                       .Field("startSwitcher", &MainMenuUI::startSwitcher)
                       .Field("primaryNumber", &MainMenuUI::primaryNumber)
                       .Field("secondaryNumber", &MainMenuUI::secondaryNumber)
                       .Field("LotteryPanel", &MainMenuUI::LotteryPanel)
                       .Field("Content", &MainMenuUI::Content)
                       .Field("RewardPlane", &MainMenuUI::RewardPlane)
                       .Field("RedDot", &MainMenuUI::RedDot)
                       .Field("ItemName", &MainMenuUI::ItemName)
                       .Field("RewardItem", &MainMenuUI::RewardItem)
                       .Field("RewardIndex", &MainMenuUI::RewardIndex)
                       .Field("TargetPositionX", &MainMenuUI::TargetPositionX)
                       .Field("isScroll", &MainMenuUI::isScroll)
                       .Handler("OnPlay", &MainMenuUI::OnPlay)
                       .Handler("OnSpin", &MainMenuUI::OnSpin)
                       .Handler("OnBackSpin", &MainMenuUI::OnBackSpin)
                       .Handler("OnShop", &MainMenuUI::OnShop)
                       .Handler("BackShop", &MainMenuUI::BackShop)
                       .Handler("OnEnergy", &MainMenuUI::OnEnergy)
                       .Handler("crossEnergy", &MainMenuUI::crossEnergy)
                       .Handler("OnEnergyOffer", &MainMenuUI::OnEnergyOffer)
                       .Handler("OnBuyWeaponP", &MainMenuUI::OnBuyWeaponP)
                       .Handler("OnBuyWeaponS", &MainMenuUI::OnBuyWeaponS)
                       .Handler("mainChange", &MainMenuUI::mainChange)
                       .Handler("OnSetting", &MainMenuUI::OnSetting)
                       .Handler("crossSetting", &MainMenuUI::crossSetting)
                       .Handler("OnCredits", &MainMenuUI::OnCredits)
                       .Handler("CrossCredit", &MainMenuUI::CrossCredit)
                       .Handler("OnSoundOn", &MainMenuUI::OnSoundOn)
                       .Handler("OnSoundOff", &MainMenuUI::OnSoundOff)
                       .Handler("OnMusicOn", &MainMenuUI::OnMusicOn)
                       .Handler("OnMusicOff", &MainMenuUI::OnMusicOff)
                       .Handler("OnFireOn", &MainMenuUI::OnFireOn)
                       .Handler("OnFireOff", &MainMenuUI::OnFireOff)
                       .Handler("OnSound", &MainMenuUI::OnSound)
                       .Handler("OnMusic", &MainMenuUI::OnMusic)
                       .Handler("OnNotify", &MainMenuUI::OnNotify)
                       .Handler("OnSwitcher", &MainMenuUI::OnSwitcher)
                       .Handler("OnEXitGame", &MainMenuUI::OnEXitGame)
                       .Handler("OnYesQuit", &MainMenuUI::OnYesQuit)
                       .Handler("OnNoQuit", &MainMenuUI::OnNoQuit)
                       .Handler("OnMoreGames", &MainMenuUI::OnMoreGames)
                       .Handler("OnPrivacy", &MainMenuUI::OnPrivacy)
                       .Handler("OnRateUs", &MainMenuUI::OnRateUs)
                       .Handler("goldEnergy", &MainMenuUI::goldEnergy)
                       .Handler("OnPerYes", &MainMenuUI::OnPerYes)
                       .Handler("OnPerNo", &MainMenuUI::OnPerNo)
                       .Handler("OnCollect", &MainMenuUI::OnCollect)
                       .Handler("FreeEngery", &MainMenuUI::FreeEngery)
                       .Handler("OnCollectOneTime", &MainMenuUI::OnCollectOneTime)
                       .Operation("waitCollect", &MainMenuUI::waitCollect);
}  // namespace

}  // namespace gz
