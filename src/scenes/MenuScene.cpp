// Scene 0, the menu scene: the home screen and its settings, level selection, the mission
// preparation screen, the armory (MenuShop.cpp), the loading panel that leads into a level, and
// the start-up display settings. Other subsystems fill their panels through registered menu parts.
#include <array>
#include <string>
#include <string_view>

#include "level/AppCoreControl.h"
#include "level/GameSound.h"
#include "level/Initialize_Game.h"
#include "level/LoadingController.h"
#include "level/MainUIController.h"
#include "level/SelfAdaption.h"
#include "menu/LevelController.h"
#include "menu/MainMenuUI.h"
#include "menu/MissionController.h"
#include "menu/WeaponController.h"
#include "platform/engine/Engine.h"
#include "platform/media/Animator.h"
#include "platform/media/Assets.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/ui/Widgets.h"
#include "scenes/Clips.h"
#include "scenes/MenuShop.h"
#include "scenes/SceneParts.h"
#include "scenes/Widgets.h"
#include "story/TextArray.h"
#include "story/TextArray1.h"
#include "weapons/WeaponCatalogue.h"

namespace gz::scenes {
namespace {
namespace engine = platform::engine;
namespace ui = platform::ui;
namespace media = platform::media;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using namespace widgets;  // NOLINT(google-build-using-namespace): the scene's own widget builders

// Sizes kHintTexts and bounds the loop in BuildLoadingPanel. A sixth text without raising it does
// not compile; raising it without a text compiles, but builds a hint with no words.
constexpr int kHints = 5;  // one per tutorial level

// Looks a clip up by its name, so a misspelt name is not a compile error. The result is wrapped in
// a Ref because the screens' sound fields hold references rather than the clip itself.
Ref<media::AudioClip> Clip(std::string_view name) {
  return Ref<media::AudioClip>(&media::AudioClip::Get(name));
}

// A panel that opens and closes through an animator's "panel" parameter: false rises it into
// place, true (the closing animation; the object stays active) drops it below the canvas, out of
// sight and out of reach of clicks.
GameObject& AnimatedPanel(std::string_view name, Transform* parent) {
  // The panel is built hidden and gets its own Animator. The two clips below share the parameter
  // "panel" and differ only in the value that picks them, so a script has one switch to flip for
  // both directions.
  GameObject& g = FullScreen(name, parent, kPanelColor, false);
  g.AddComponent<media::Animator>();
  // PanelIn ends at the panel's place, {0, 0}, so its start must be given separately: From puts
  // that at kOffCanvas, the same spot where PanelOut ends. Change one and the other must follow,
  // or the panel jumps when it is reopened.
  clips::From(clips::UiClip(g, "PanelIn", "panel", false, {0.0f, 0.0f}, 0.25f), {0.0f, clips::kOffCanvas});
  clips::UiClip(g, "PanelOut", "panel", true, {0.0f, clips::kOffCanvas}, 0.25f);
  return g;
}

// ---------------------------------------------------------------- home screen

void BuildHome(MainMenuUI& m, MainUIController& entry, Transform* c) {
  // Fills fields of both m and entry. BuildMenu runs this step first, because its wiring later
  // copies the panels, the script corner and the banner out of m.
  GameObject& top = Panel("Main1", c, {0.0f, 200.0f}, {1280.0f, 320.0f}, kPanelColor);
  Transform* t = &top.transform();
  Label("title", t, {0.0f, 60.0f}, {600.0f, 80.0f}, "GREYZONE", 60);
  Label("cashIcon", t, {-560.0f, 130.0f}, {80.0f, 40.0f}, "CASH", 20);
  // Positions are relative to the parent. Main1 stands at y 200, so 130 here is 330 on the canvas,
  // the height at which the full-screen panels place their own balances. The x values -470, -270
  // and -70 are shared with them as well; move one set and the others must move too.
  m.cashCount = RefTo(Label("cashCount", t, {-470.0f, 130.0f}, {100.0f, 40.0f}, "0", 24));
  Label("goldIcon", t, {-360.0f, 130.0f}, {80.0f, 40.0f}, "GOLD", 20);
  m.goldCount = RefTo(Label("goldCount", t, {-270.0f, 130.0f}, {100.0f, 40.0f}, "0", 24));
  Label("energyIcon", t, {-166.0f, 130.0f}, {90.0f, 40.0f}, "ENERGY", 20);
  m.energyCount = RefTo(Label("energyCount", t, {-70.0f, 130.0f}, {100.0f, 40.0f}, "0", 24));
  // The energy offer opens from the balance bar.
  GameObject& plus = Panel("energyOfferButton", t, {10.0f, 130.0f}, {40.0f, 40.0f}, kAccentColor);
  plus.AddComponent<ui::Text>().text = "+";
  auto& offer = plus.AddComponent<ui::Button>();
  // The target is held as a plain Component and the handler as a string, so the compiler cannot
  // check that the two fit. Renaming a handler method means changing its string here, and the same
  // goes for the names passed to ButtonTo.
  offer.target = engine::Ref<engine::Component>(&m);
  offer.handler = "OnEnergyOffer";
  ButtonTo("playButton", t, {0.0f, -60.0f}, {320.0f, 90.0f}, m, "OnPlay", "PLAY");
  ButtonTo("primaryButton", t, {-420.0f, -60.0f}, {220.0f, 60.0f}, m, "OnBuyWeaponP", "PRIMARY");
  ButtonTo("secondaryButton", t, {420.0f, -60.0f}, {220.0f, 60.0f}, m, "OnBuyWeaponS", "SECONDARY");
  ButtonTo("swapButton", t, {420.0f, -130.0f}, {220.0f, 50.0f}, m, "mainChange", "SWAP");

  GameObject& bottom = Panel("Main2", c, {0.0f, -250.0f}, {1280.0f, 200.0f}, kPanelColor);
  Transform* b = &bottom.transform();
  // Both rows sit above the banner strip at the bottom.
  ButtonTo("shopButton", b, {-450.0f, 55.0f}, {200.0f, 70.0f}, m, "OnShop", "ARMORY");
  ButtonTo("freeRewardsButton", b, {-225.0f, 55.0f}, {200.0f, 70.0f}, m, "OnEnergy", "FREE");
  ButtonTo("spinButton", b, {0.0f, 55.0f}, {200.0f, 70.0f}, m, "OnSpin", "WHEEL");
  ButtonTo("lotteryButton", b, {225.0f, 55.0f}, {200.0f, 70.0f}, m, "ShowLotteryPanel", "LOTTERY");
  ButtonTo("settingButton", b, {450.0f, 55.0f}, {200.0f, 70.0f}, m, "OnSetting", "SETTINGS");
  // Main2 stands at y -250, so this row's -15 is -265 on the canvas. At a height of 50 it ends at
  // -290, ten units above the banner, whose top edge is at -330 + 30 = -300.
  ButtonTo("moreGamesButton", b, {-300.0f, -15.0f}, {180.0f, 50.0f}, m, "OnMoreGames", "MORE GAMES");
  ButtonTo("privacyButton", b, {-100.0f, -15.0f}, {180.0f, 50.0f}, m, "OnPrivacy", "PRIVACY");
  ButtonTo("rateUsButton", b, {100.0f, -15.0f}, {180.0f, 50.0f}, m, "OnRateUs", "RATE US");
  ButtonTo("exitButton", b, {300.0f, -15.0f}, {180.0f, 50.0f}, m, "OnEXitGame", "EXIT");

  // The home-screen scripts' own corner: the fire-mode indicators.
  GameObject& corner = Panel("MainS", c, {560.0f, 310.0f}, {140.0f, 80.0f}, kCardColor);
  Transform* s = &corner.transform();
  // Both indicators occupy the same spot, so just one should be shown at a time. The caption names
  // the mode that is on and the handler leaves it: AUTO calls OnFireOff, MANUAL calls OnFireOn.
  m.fireMode = RefTo(ButtonTo("fireMode", s, {0.0f, 0.0f}, {130.0f, 60.0f}, m, "OnFireOff", "AUTO"));
  m.fireMode1 = RefTo(ButtonTo("fireMode1", s, {0.0f, 0.0f}, {130.0f, 60.0f}, m, "OnFireOn", "MANUAL"));

  GameObject& banner =
      Panel("bannerController", c, {0.0f, -330.0f}, {728.0f, 60.0f}, {0.3f, 0.3f, 0.3f, 0.5f});
  // Each of these objects has two holders, the entry script and the menu script, under different
  // field names. Replacing one of the objects later means updating both, as well as the copies
  // that the level and mission screens receive in BuildMenu.
  entry.Main1 = m.MainPanel1 = RefTo(top);
  entry.Main2 = m.MainPanel2 = RefTo(bottom);
  entry.MainS = m.MainScript = RefTo(corner);
  entry.bannerController = m.bannerContainer = RefTo(banner);
  // The first-run hint, under PLAY.
  GameObject& hint = Panel("mainTuto", c, {0.0f, 67.0f}, {300.0f, 40.0f}, kMarkColor);
  // PLAY is at 200 - 60 = 140 on the canvas and 90 high, so it ends at 95. The hint is centred at
  // 67 and 40 high, so its top is at 87 and the button stays clear.
  auto& hintText = hint.AddComponent<ui::Text>();
  hintText.text = "TAP PLAY TO START";
  hintText.fontSize = 20;
  entry.mainTuto = RefTo(hint);
  // Shares its centre with rateUsButton and is 10 units larger each way, which leaves a rim of 5
  // around the button. It starts hidden.
  entry.rateUsGlow =
      RefTo(Panel("rateUsGlow", b, {100.0f, -15.0f}, {190.0f, 60.0f}, {0.95f, 0.7f, 0.15f, 0.35f}, false));
}

// Builds settings and credits as two AnimatedPanels and leaves in m the references its handlers
// work with: the panels, the on and off marks, the switch animator and the slider. The sound and
// music buttons take c as their parent, the rest of the settings controls take s.
void BuildSettings(MainMenuUI& m, Transform* c) {
  GameObject& settings = AnimatedPanel("settingPanel", c);
  Transform* s = &settings.transform();
  m.settingPanel = RefTo(settings);
  Label("settingTitle", s, {0.0f, 290.0f}, {400.0f, 60.0f}, "SETTINGS", 40);
  // Each pair shows the state that is on; pressing it switches to the other. They sit on the canvas,
  // not in this panel, so the state the menu sets at start shows whichever screen is up; the top
  // strip beside the balances is free on every screen.
  m.SoundMode =
      RefTo(ButtonTo("SoundMode", c, {285.0f, 330.0f}, {130.0f, 40.0f}, m, "OnSoundOff", "SOUND ON"));
  m.SoundMode1 =
      RefTo(ButtonTo("SoundMode1", c, {285.0f, 330.0f}, {130.0f, 40.0f}, m, "OnSoundOn", "SOUND OFF"));
  // The top strip is tightly filled: the sound pair covers x 220 to 350, this pair 355 to 485, and
  // the MainS corner begins at 490. A wider button would overlap its neighbour.
  m.MusicMode =
      RefTo(ButtonTo("MusicMode", c, {420.0f, 330.0f}, {130.0f, 40.0f}, m, "OnMusicOff", "MUSIC ON"));
  m.MusicMode1 =
      RefTo(ButtonTo("MusicMode1", c, {420.0f, 330.0f}, {130.0f, 40.0f}, m, "OnMusicOn", "MUSIC OFF"));
  // The three switches.
  struct Switch {
    std::string_view button, handler, caption, onName, offName;
    // These point at the fields of m that the loop below fills, which keeps each switch to one
    // table row. They are used only while this function runs.
    Ref<GameObject>*on, *off;
    float y;
  };
  // The third row uses OnNotify and the notify images, yet its caption is AUTO FIRE: on this
  // screen those names stand for the automatic fire setting. The rows are 70 apart and the buttons
  // 56 high, which leaves 14 between them.
  const Switch switches[] = {{"soundSwitch", "OnSound", "SOUND", "soundOnImage", "soundOffImage",
                              &m.soundOnImage, &m.soundOffImage, 90.0f},
                             {"musicSwitch", "OnMusic", "MUSIC", "musicOnImage", "musicOffImage",
                              &m.musicOnImage, &m.musicOffImage, 20.0f},
                             {"notifySwitch", "OnNotify", "AUTO FIRE", "notifyOnImage", "notifyOffImage",
                              &m.notifyOnImage, &m.notifyOffImage, -50.0f}};
  for (const Switch& sw : switches) {
    // The on and off marks below are built at one place beside the button, the on mark shown and
    // the off mark hidden. Whatever changes a setting has to flip both, or they cover each other
    // or both vanish.
    GameObject& button = ButtonTo(sw.button, s, {100.0f, sw.y}, {160.0f, 56.0f}, m, sw.handler, sw.caption);
    *sw.on = RefTo(Panel(sw.onName, &button.transform(), {110.0f, 0.0f}, {50.0f, 50.0f}, kMarkColor));
    *sw.off =
        RefTo(Panel(sw.offName, &button.transform(), {110.0f, 0.0f}, {50.0f, 50.0f}, kLockColor, false));
  }
  GameObject& switcher =
      ButtonTo("switcherAnim", s, {-300.0f, 20.0f}, {160.0f, 56.0f}, m, "OnSwitcher", "SWITCH");
  m.switcherAnim = Ref<media::Animator>(&switcher.AddComponent<media::Animator>());
  // The switch's knob runs from one end to the other.
  Panel("switchKnob", &switcher.transform(), {-62.0f, 0.0f}, {24.0f, 44.0f}, kAccentColor);
  // The animator sits on the button, but path sends the movement to the child, so it must match
  // the name "switchKnob" given above. The offset counts from the knob's resting place: -62 + 124
  // = 62, the mirrored position, with the 24-wide knob ending 6 short of either edge of the
  // 160-wide button.
  clips::UiClip(switcher, "SwitchOff", "switch", false, {0.0f, 0.0f}, 0.15f).path = "switchKnob";
  clips::UiClip(switcher, "SwitchOn", "switch", true, {124.0f, 0.0f}, 0.15f).path = "switchKnob";
  Label("sensitivityLabel", s, {0.0f, -130.0f}, {400.0f, 40.0f}, "LOOK SENSITIVITY", 22);
  GameObject& bar = Panel("mouseSens", s, {0.0f, -180.0f}, {500.0f, 30.0f}, kButtonColor);
  m.mouseSens = Ref<ui::Slider>(&bar.AddComponent<ui::Slider>());
  ButtonTo("creditsButton", s, {-150.0f, -270.0f}, {220.0f, 60.0f}, m, "OnCredits", "CREDITS");
  ButtonTo("closeSettingButton", s, {150.0f, -270.0f}, {220.0f, 60.0f}, m, "crossSetting", "CLOSE");

  // Credits hang on the canvas rather than on the settings panel, so either can slide in or out
  // without carrying the other along.
  GameObject& credits = AnimatedPanel("creditPanel", c);
  m.creditPanel = RefTo(credits);
  Label("creditText", &credits.transform(), {0.0f, 60.0f}, {800.0f, 200.0f},
        "GREYZONE\nMade by the Greyzone team", 30);
  ButtonTo("closeCreditButton", &credits.transform(), {0.0f, -260.0f}, {220.0f, 60.0f}, m, "CrossCredit",
           "BACK");
}

void BuildGiftAndQuit(MainMenuUI& m, Transform* c) {
  GameObject& gift = FullScreen("startReward", c, kPanelColor, false);
  Transform* g = &gift.transform();
  Label("giftTitle", g, {0.0f, 180.0f}, {700.0f, 60.0f}, "WELCOME GIFT", 44);
  // The amounts are plain text and are not read from the code that pays the gift. A change to what
  // OnCollectOneTime gives has to be repeated here.
  Label("giftText", g, {0.0f, 60.0f}, {800.0f, 120.0f},
        "200 CASH  20 GOLD  5 GRENADES  10 FIRST AID  80 ENERGY", 26);
  ButtonTo("collectGiftButton", g, {0.0f, -120.0f}, {280.0f, 80.0f}, m, "OnCollectOneTime", "COLLECT");
  m.particless = RefTo(Spark("particless", g, {600.0f, 400.0f}));
  m.particless->AddComponent<media::ParticleSystem>();
  m.startReward = RefTo(gift);

  GameObject& quit = Popup("quitPanel", c, {600.0f, 300.0f}, false);
  Label("quitText", &quit.transform(), {0.0f, 70.0f}, {520.0f, 60.0f}, "QUIT THE GAME?", 34);
  ButtonTo("yesQuitButton", &quit.transform(), {-120.0f, -70.0f}, {200.0f, 70.0f}, m, "OnYesQuit", "YES");
  ButtonTo("noQuitButton", &quit.transform(), {120.0f, -70.0f}, {200.0f, 70.0f}, m, "OnNoQuit", "NO");
  m.quitPanel = RefTo(quit);
}

// The energy offer: 50 energy for 15 gold, or 5 for a rewarded ad.
GameObject& BuildEnergyOffer(MainMenuUI& m, Transform* c) {
  GameObject& offer = Popup("energyPanel", c, {760.0f, 440.0f}, false);
  Transform* o = &offer.transform();
  Label("energyTitle", o, {0.0f, 170.0f}, {600.0f, 60.0f}, "GET ENERGY", 40);
  ButtonTo("goldEnergyButton", o, {-170.0f, 40.0f}, {280.0f, 90.0f}, m, "goldEnergy", "50 ENERGY - 15 GOLD");
  ButtonTo("freeEnergyButton", o, {170.0f, 40.0f}, {280.0f, 90.0f}, m, "FreeEngery", "5 ENERGY - VIDEO");
  ButtonTo("closeEnergyButton", o, {340.0f, 190.0f}, {60.0f, 60.0f}, m, "crossEnergy", "X");
  // The confirmation, the collect view and the effect are popups of their own on the canvas: the
  // offer's buttons open them whether or not the offer panel itself is up.
  GameObject& confirm = Popup("permissionPanel", c, {560.0f, 260.0f}, false, kCardColor);
  // The price is written out here and again on goldEnergyButton, and the gain stands both there
  // and in collectEnergyText. Changing the offer means changing all of these captions together
  // with the handlers.
  Label("permissionText", &confirm.transform(), {0.0f, 60.0f}, {500.0f, 60.0f}, "SPEND 15 GOLD?", 30);
  ButtonTo("perYesButton", &confirm.transform(), {-110.0f, -60.0f}, {180.0f, 60.0f}, m, "OnPerYes", "YES");
  ButtonTo("perNoButton", &confirm.transform(), {110.0f, -60.0f}, {180.0f, 60.0f}, m, "OnPerNo", "NO");
  m.permissionPanel = RefTo(confirm);
  GameObject& collect = Popup("collectEnergy", c, {560.0f, 260.0f}, false, kCardColor);
  Label("collectEnergyText", &collect.transform(), {0.0f, 60.0f}, {500.0f, 60.0f}, "+50 ENERGY", 34);
  ButtonTo("collectEnergyButton", &collect.transform(), {0.0f, -60.0f}, {220.0f, 60.0f}, m, "OnCollect",
           "COLLECT");
  m.collectEnergy = RefTo(collect);
  m.particleGold = RefTo(Spark("particleGold", c, {500.0f, 300.0f}));
  m.particleGold->AddComponent<media::ParticleSystem>();
  m.energyPanel = RefTo(offer);
  // The panel is returned as well as stored, because BuildMission keeps it as energyBuy and the
  // anchors hand it to the rewards part, which hangs the countdown text and bar at y -150 and
  // -180, below the two offer buttons.
  return offer;
}

// Empty panels that the menu parts of the wheel and the lottery fill; their balance texts and
// back buttons belong to the home screen. The home screen shows through them, so their balances
// sit on the home screen's own.
GameObject& BuildSpinPanel(MainMenuUI& m, Transform* c) {
  GameObject& spin = FullScreen("spinPanel", c, kPanelColor, false);
  Transform* s = &spin.transform();
  // BuildWheel copies these three references into the wheel, so they have to be set before
  // BuildMenu reaches BuildMenuParts; set later, the wheel would keep empty ones.
  m.cashCountSpin = RefTo(Label("cashCountSpin", s, {-470.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  m.goldCountSpin = RefTo(Label("goldCountSpin", s, {-270.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  m.energyCountSpin = RefTo(Label("energyCountSpin", s, {-70.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  BalanceNames(s, 330.0f);
  ButtonTo("backSpinButton", s, {-560.0f, -310.0f}, {140.0f, 60.0f}, m, "OnBackSpin", "BACK");
  m.spinPanel = RefTo(spin);
  return spin;
}

// Makes the hidden panel with its balances and title row names only. The strip, the draw buttons
// and the BACK button are added by BuildLottery in the rewards part, which reaches this panel
// through the anchors; if that part does not build, this screen has no button to leave it.
GameObject& BuildLotteryPanel(MainMenuUI& m, Transform* c) {
  GameObject& lottery = FullScreen("LotteryPanel", c, kPanelColor, false);
  Transform* l = &lottery.transform();
  m.cashCountLottery = RefTo(Label("cashCountLottery", l, {-470.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  m.goldCountLottery = RefTo(Label("goldCountLottery", l, {-270.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  m.energyCountLottery = RefTo(Label("energyCountLottery", l, {-70.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  BalanceNames(l, 330.0f);
  m.LotteryPanel = RefTo(lottery);
  return lottery;
}

// ---------------------------------------------------------------- level selection

LevelController& BuildLevelSelection(Transform* c) {
  GameObject& panel = FullScreen("LevelPanel", c, kPanelColor, false);
  Transform* p = &panel.transform();
  auto& levels = panel.AddComponent<LevelController>();
  // The controller sits on the very panel it refers to as levelMain. BuildMenu copies this
  // reference to home.LevelPanel and mission.levelPanel, so the three scripts show and hide the
  // same object.
  levels.levelMain = RefTo(panel);
  // The balances on the top row as on the home screen; the title and the highest level under it.
  Label("levelTitle", p, {0.0f, 265.0f}, {500.0f, 60.0f}, "SELECT LEVEL", 40);
  Label("levelCountName", p, {440.0f, 265.0f}, {140.0f, 40.0f}, "UNLOCKED", 20);
  levels.levelCount = RefTo(Label("levelCount", p, {540.0f, 265.0f}, {80.0f, 40.0f}, "0", 28));
  levels.cashCount = RefTo(Label("cashCount", p, {-470.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  levels.goldCount = RefTo(Label("goldCount", p, {-270.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  levels.energyCount = RefTo(Label("energyCount", p, {-70.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  BalanceNames(p, 330.0f);
  // Entry k is the handler of button k + 1, so the order matters. If kButtons grows, the added
  // entries are empty strings until names are written in, and their buttons would have no handler.
  constexpr std::string_view kHandlers[LevelController::kButtons] = {
      "OnLevel1", "OnLevel2",  "OnLevel3",  "OnLevel4",  "OnLevel5",  "OnLevel6",  "OnLevel7", "OnLevel8",
      "OnLevel9", "OnLevel10", "OnLevel11", "OnLevel12", "OnLevel13", "OnLevel14", "OnLevel15"};
  for (int k = 0; k < LevelController::kButtons; ++k) {
    const std::string n = std::to_string(k + 1);
    // Five columns, filled row by row. Button 8 has k = 7: column 7 % 5 = 2 gives x -400 + 400 =
    // 0, and row 7 / 5 = 1 gives y 160 - 150 = 10. The division must stay in integers before the
    // cast, or each button would sit a little lower than the one before it.
    const engine::Vector2 at{-400.0f + 200.0f * static_cast<float>(k % 5),
                             160.0f - 150.0f * static_cast<float>(k / 5)};
    GameObject& button = Panel("levelButton" + n, p, at, {150.0f, 120.0f}, kCardColor);
    auto& click = button.AddComponent<ui::Button>();
    click.target = Ref<engine::Component>(&levels);
    click.handler = std::string(kHandlers[k]);
    Transform* b = &button.transform();
    // Each pass adds exactly one entry to text, glowLevel, finish_Game and locks, so index k means
    // the same level in all four. Skipping an entry for one button would shift the ones after it.
    levels.text.emplace_back(&Label("text" + n, b, {0.0f, 10.0f}, {120.0f, 60.0f}, n, 40));
    levels.glowLevel.push_back(
        RefTo(Panel("glowLevel" + n, b, {0.0f, 0.0f}, {160.0f, 130.0f}, {1.0f, 0.85f, 0.3f, 0.35f}, false)));
    levels.finish_Game.push_back(
        RefTo(Panel("finish_Game" + n, b, {45.0f, -40.0f}, {40.0f, 30.0f}, kMarkColor, false)));
    // The lock is a strip across the foot of the button: the number stays readable.
    GameObject& lock = Panel("locks" + n, b, {0.0f, -42.0f}, {150.0f, 36.0f}, kLockColor);
    // The strip covers y -60 to -24 inside the button, flush with its foot, while the number's
    // label ends at -20. Locks start shown, but the glow and the finish mark start hidden, so an
    // untouched button reads as locked.
    auto& lockText = lock.AddComponent<ui::Text>();
    lockText.text = "LOCKED";
    lockText.fontSize = 18;
    levels.locks.push_back(RefTo(lock));
  }
  levels.leftButton =
      RefTo(ButtonTo("leftButton", p, {-580.0f, 0.0f}, {80.0f, 120.0f}, levels, "OnLeft", "<"));
  levels.rightButton =
      RefTo(ButtonTo("rightButton", p, {580.0f, 0.0f}, {80.0f, 120.0f}, levels, "OnRight", ">"));
  ButtonTo("backLevelButton", p, {-560.0f, -310.0f}, {140.0f, 60.0f}, levels, "OnBackLevel", "BACK");
  levels.clickSound = Clip("clickSound");
  return levels;
}

// ---------------------------------------------------------------- mission preparation

MissionController& BuildMission(GameObject& panel, GameObject& energyPanel) {
  // The panel comes from the caller, already placed on the canvas; this step adds the controller
  // and the content. energyPanel is the home screen's offer, so the mission screen refers to that
  // same popup instead of having its own.
  Transform* p = &panel.transform();
  auto& mission = panel.AddComponent<MissionController>();
  mission.missionPanel = RefTo(panel);
  mission.energyBuy = RefTo(energyPanel);
  mission.missionNumber = RefTo(Label("missionNumber", p, {0.0f, 265.0f}, {400.0f, 60.0f}, "LEVEL 0", 40));
  Label("missionLabel", p, {-120.0f, 220.0f}, {300.0f, 50.0f}, "ENEMIES TO KILL:", 26);
  mission.missionStatement = RefTo(Label("missionStatement", p, {100.0f, 220.0f}, {120.0f, 50.0f}, "", 30));
  GameObject& hint = Panel("missionTuto", p, {0.0f, 140.0f}, {420.0f, 60.0f}, kMarkColor);
  auto& hintText = hint.AddComponent<ui::Text>();
  hintText.text = "CHECK YOUR GEAR, THEN START";
  hintText.fontSize = 20;
  mission.missionTuto = RefTo(hint);
  mission.cash = RefTo(Label("cash", p, {-470.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  mission.gold = RefTo(Label("gold", p, {-270.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  mission.energy = RefTo(Label("energy", p, {-70.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  BalanceNames(p, 330.0f);

  // Loadout previews in the mission lists' slot order (WeaponCatalogue's mission slots).
  GameObject& primaries = Ui("primaryPreviews", p, {-300.0f, 20.0f}, {360.0f, 160.0f});
  GameObject& secondaries = Ui("secondaryPreviews", p, {300.0f, 20.0f}, {360.0f, 160.0f});
  // The lists are sized first because the loop below writes by slot number, not in catalogue
  // order. A weapon without a slot in a list is passed over there, and the two checks are
  // independent of each other.
  mission.primaryWeapon.resize(WeaponCatalogue::kMissionPrimarySlots);
  mission.secondaryWeapon.resize(WeaponCatalogue::kMissionSecondarySlots);
  for (const WeaponCatalogue::Row& row : WeaponCatalogue::kWeapons) {
    const std::string name = WeaponName(row);
    if (const auto slot = WeaponCatalogue::MissionPrimarySlot(row.number))
      mission.primaryWeapon[static_cast<std::size_t>(*slot)] =
          RefTo(Panel(name, &primaries.transform(), {0.0f, 0.0f}, {340.0f, 140.0f}, kCardColor, false));
    if (const auto slot = WeaponCatalogue::MissionSecondarySlot(row.number))
      mission.secondaryWeapon[static_cast<std::size_t>(*slot)] =
          RefTo(Panel(name, &secondaries.transform(), {0.0f, 0.0f}, {340.0f, 140.0f}, kCardColor, false));
  }
  // The references are used without a check, so every slot up to the two sizes above needs a
  // weapon in kWeapons that maps to it. The caption is the object's name, which the loop took from
  // WeaponName.
  for (auto& preview : mission.primaryWeapon) preview->AddComponent<ui::Text>().text = preview->name;
  for (auto& preview : mission.secondaryWeapon) preview->AddComponent<ui::Text>().text = preview->name;

  // Two groups, grenades on the left and first aid on the right, each a title over its buy and
  // free buttons.
  Label("gernadeIcon", p, {-350.0f, -130.0f}, {140.0f, 40.0f}, "GRENADES", 22);
  mission.gernadeCount = RefTo(Label("gernadeCount", p, {-240.0f, -130.0f}, {80.0f, 40.0f}, "0", 26));
  // Prices here are captions only; the cost is charged by the handlers and has to be kept in step
  // by hand.
  ButtonTo("gernadeBuyButton", p, {-410.0f, -185.0f}, {200.0f, 50.0f}, mission, "OnGernadeBuy", "300 CASH");
  ButtonTo("freeGreButton", p, {-190.0f, -185.0f}, {200.0f, 50.0f}, mission, "OnFreeGre", "FREE - VIDEO");
  Label("healthIcon", p, {250.0f, -130.0f}, {140.0f, 40.0f}, "FIRST AID", 22);
  mission.healthCount = RefTo(Label("healthCount", p, {360.0f, -130.0f}, {80.0f, 40.0f}, "0", 26));
  ButtonTo("healthBuyButton", p, {190.0f, -185.0f}, {200.0f, 50.0f}, mission, "OnHealthBuy", "30 GOLD");
  ButtonTo("freeAidButton", p, {410.0f, -185.0f}, {200.0f, 50.0f}, mission, "OnFreeAid", "FREE - VIDEO");
  // At (10, 330) this lies exactly where the home screen's plus is: that one is at y 130 inside
  // Main1, which stands at 200.
  ButtonTo("energyBuyButton", p, {10.0f, 330.0f}, {40.0f, 40.0f}, mission, "OnEnergyBuy", "+");
  ButtonTo("startButton", p, {460.0f, -300.0f}, {260.0f, 80.0f}, mission, "OnStart", "START");
  ButtonTo("backMissionButton", p, {-560.0f, -310.0f}, {140.0f, 60.0f}, mission, "OnBack", "BACK");
  mission.missionStar = RefTo(Spark("missionStar", p, {600.0f, 400.0f}));

  GameObject& confirm = Popup("permissionPanel", p, {560.0f, 260.0f}, false, kCardColor);
  // This screen sells both grenades and first aid but has one confirmation, so the question names
  // neither the goods nor the price.
  Label("permissionText", &confirm.transform(), {0.0f, 60.0f}, {500.0f, 60.0f}, "BUY IT?", 30);
  ButtonTo("perYesButton", &confirm.transform(), {-110.0f, -60.0f}, {180.0f, 60.0f}, mission, "OnPerYes",
           "YES");
  ButtonTo("perNoButton", &confirm.transform(), {110.0f, -60.0f}, {180.0f, 60.0f}, mission, "OnPerNo", "NO");
  mission.permissionPanel = RefTo(confirm);
  GameObject& collect = Popup("collectPanel", p, {560.0f, 260.0f}, false, kCardColor);
  mission.collectPanel = RefTo(collect);
  Transform* k = &collect.transform();
  // The two collect texts share one place in one popup and both start hidden. Showing one requires
  // the other to be off, or the lines print over each other.
  mission.gernadeCollect =
      RefTo(Label("gernadeCollect", k, {0.0f, 60.0f}, {500.0f, 60.0f}, "+1 GRENADE", 30).gameObject());
  mission.healthCollect =
      RefTo(Label("healthCollect", k, {0.0f, 60.0f}, {500.0f, 60.0f}, "+1 FIRST AID", 30).gameObject());
  ButtonTo("collectButton", k, {0.0f, -60.0f}, {220.0f, 60.0f}, mission, "OnCollect", "COLLECT");
  mission.particle = RefTo(Spark("particle", p, {500.0f, 300.0f}));
  mission.particle->AddComponent<media::ParticleSystem>();
  mission.clickSound = Clip("clickSound");
  mission.bonusSound = Clip("bonusSound");
  return mission;
}

// ---------------------------------------------------------------- loading

GameObject& BuildLoadingPanel(Transform* canvas) {
  GameObject& panel = FullScreen("loadingPanel", canvas, {0.0f, 0.0f, 0.0f, 1.0f}, false);
  // The loading line types itself out again and the tips under it cycle while the level loads.
  Label("loadingText", &panel.transform(), {0.0f, 0.0f}, {400.0f, 60.0f}, "LOADING...", 36)
      .gameObject()
      .AddComponent<TextArray1>();
  Label("TextArray", &panel.transform(), {0.0f, -80.0f}, {600.0f, 40.0f}, "", 26)
      .gameObject()
      .AddComponent<TextArray>();
  // Shown by the mission screen together with the panel; starting it starts the level load.
  GameObject& loader = Ui("LoadingCont", &panel.transform(), {0.0f, 0.0f}, {0.0f, 0.0f}, false);
  // The loader has its own hidden state inside the hidden panel, so showing the panel alone does
  // not bring the loader up. The hints are its children and stay out of sight with it.
  auto& loading = loader.AddComponent<LoadingController>();
  constexpr std::string_view kHintTexts[kHints] = {
      "Drag on the right half of the screen to look around.",
      "Aim down the sights for a steadier shot.",
      "Auto fire shoots by itself when the sight is on a target.",
      "Switch weapons to suit the range.",
      "A grenade hits every enemy near the blast.",
  };
  // Hints are added in the order of kHintTexts, so guidanceText[0] holds the first text. They
  // share one position and start hidden, because only one is meant to be read at a time.
  for (int i = 0; i < kHints; ++i)
    loading.guidanceText.push_back(RefTo(Label("guidanceText" + std::to_string(i + 1), &loader.transform(),
                                               {0.0f, -250.0f}, {900.0f, 60.0f}, kHintTexts[i], 26, false)
                                             .gameObject()));
  return panel;
}

// ---------------------------------------------------------------- scene

void BuildMenu() {
  GameObject& camera = GameObject::Create("MainCamera");
  camera.tag = "MainCamera";
  camera.AddComponent<media::Camera>();
  camera.AddComponent<media::AudioSource>().spatialBlend = 0.0f;

  // The main user interface is shown by the start-up object, so the menu entry runs after it.
  GameObject& canvas = GameObject::Create("UIMain");
  auto& rect = canvas.AddComponent<ui::RectTransform>();
  // The anchors span the whole parent, and 1280 by 720 is the space the screens are laid out in,
  // measured from the middle: y runs from -360 to 360, so the balance row at 330 with a height of
  // 40 ends 10 below the top.
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = {1280.0f, 720.0f};
  canvas.AddComponent<ui::CanvasScaler>();
  canvas.AddComponent<SelfAdaption>();
  // This comes before the two menu scripts are added, and it has to: many of their fields, such as
  // home.LevelPanel, are filled only further down.
  canvas.SetActive(false);
  auto& entry = canvas.AddComponent<MainUIController>();
  auto& home = canvas.AddComponent<MainMenuUI>();
  home.clickSound = Clip("clickSound");
  home.bonusSound = Clip("bonusSound");
  Transform* c = &canvas.transform();

  BuildHome(home, entry, c);
  LevelController& levels = BuildLevelSelection(c);
  // The mission panel is created here but filled after BuildEnergyOffer, since BuildMission needs
  // the energy popup. Its place among the canvas's children is therefore right after the level
  // panel.
  GameObject& missionPanel = FullScreen("MissionPanel", c, kPanelColor, false);
  WeaponController& shop = BuildShop(c, home);
  GameObject& spin = BuildSpinPanel(home, c);
  GameObject& lottery = BuildLotteryPanel(home, c);
  BuildSettings(home, c);
  GameObject& energy = BuildEnergyOffer(home, c);
  MissionController& mission = BuildMission(missionPanel, energy);
  BuildGiftAndQuit(home, c);
  GameObject& loading = BuildLoadingPanel(c);

  // Wiring between the screens.
  entry.MissionPanel = RefTo(missionPanel);
  // These assignments copy references as they are at this moment, so each source must already be
  // set by its build step. Moving a line above the step that fills its source would copy an empty
  // reference.
  home.LevelPanel = levels.levelMain;
  home.shopPanel = RefTo(shop.gameObject());
  levels.backMain = home.MainPanel1;
  levels.frontMain = home.MainPanel2;
  levels.mainScript = home.MainScript;
  levels.bannerContainer = home.bannerContainer;
  levels.missionPanel = RefTo(missionPanel);
  // The level and mission controllers refer to each other, here and through mission.levelControl,
  // which can be done only once both exist.
  levels.missionControl = Ref<MissionController>(&mission);
  mission.levelPanel = levels.levelMain;
  mission.levelControl = Ref<LevelController>(&levels);
  mission.loadingPanel = RefTo(loading);
  // The loader is looked up by name and the result is used without a check, so the string must
  // match the child created in BuildLoadingPanel.
  mission.LoadingCont = RefTo(loading.transform().Find("LoadingCont")->gameObject());
  mission.bannerContainer = home.bannerContainer;
  shop.energyPanel = home.energyPanel;
  ConnectShopTabs(home, shop);

  GameObject& music = GameObject::Create("backGroundMusic");
  auto& source = music.AddComponent<media::AudioSource>();
  source.clip = Clip("menuMusic");
  source.loop = true;
  source.playOnAwake = true;
  source.spatialBlend = 0.0f;
  // The menu script and GameSound below refer to this same object, so both act on one music
  // source.
  home.backGroundMusic = RefTo(music);

  // The start-up scripts live on an object of their own because the canvas is inactive at this
  // point and waits for Initialize_Game, which holds it as UIMain.
  GameObject& startUp = GameObject::Create("GameStartUp");
  startUp.AddComponent<AppCoreControl>();
  startUp.AddComponent<Initialize_Game>().UIMain = RefTo(canvas);
  startUp.AddComponent<GameSound>().music = RefTo(music);

  // The anchors are a local set of plain pointers, good only during the BuildMenuParts call; a
  // part that needs an object later keeps a Ref, as the wheel does with the energy panel.
  // BuildRewards returns at once if any anchor it checks is null, so one missing panel leaves out
  // the wheel, lottery, chests and timers together.
  MenuAnchors anchors;
  anchors.canvas = &canvas;
  anchors.mainCamera = &camera;
  anchors.menu = &home;
  anchors.shop = &shop;
  anchors.spinPanel = &spin;
  anchors.LotteryPanel = &lottery;
  anchors.freeMoneyPanel = shop.freeMoneyPanel.Get();
  anchors.packages = shop.packages.Get();
  anchors.rewardedPanel = shop.rewardedPanel.Get();
  anchors.energyPanel = &energy;
  // This goes last because the parts read what the steps above have filled in, such as the balance
  // texts of home and shop and home.MainPanel1, without which BuildTimers adds nothing.
  BuildMenuParts(anchors);
}

// BuildMenu has internal linkage and is mentioned nowhere else in this file, so this object is its
// only way to the engine. The first value is the scene's number.
const engine::SceneRegistration registration{0, "Menu", BuildMenu};

}  // namespace
}  // namespace gz::scenes
