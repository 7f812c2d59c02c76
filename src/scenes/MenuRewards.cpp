// Menu scene part: the lucky wheel, the lottery strip, the armory's free-rewards and chests tabs
// with the chest reward panel, and the timers beside the balances (energy refill, balance mirror,
// the minute countdowns).
#include <cmath>
#include <string>
#include <string_view>

#include "ads/ShowLoadingAd.h"
#include "menu/ConstantUpdate.h"
#include "menu/EnergyTimer.h"
#include "menu/MainMenuUI.h"
#include "menu/SpinWheel.h"
#include "menu/StaticTime.h"
#include "menu/UpdateTime.h"
#include "menu/VideoTime.h"
#include "menu/WeaponController.h"
#include "platform/engine/Engine.h"
#include "platform/media/Renderer.h"
#include "scenes/SceneParts.h"
#include "scenes/Widgets.h"

namespace gz::scenes {
namespace {
namespace engine = platform::engine;
namespace ui = platform::ui;
namespace media = platform::media;
using engine::AnimationCurve;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using namespace widgets;  // NOLINT(google-build-using-namespace): the scene's own widget builders

// The wheel's slots, slot 0 first: every prize kind twice (energy 1 and 6, gold 2 and 4, cash 3
// and 7, grenade 5 and 8); the art places slot k at k × 45 degrees.
constexpr int kWheelPrizes[] = {1, 2, 3, 5, 6, 4, 7, 8};
// Indexed by prize number, not by slot. Prize numbers in kWheelPrizes start at 1, so entry 0 only
// fills the gap and the wheel never reads it.
constexpr std::string_view kPrizeNames[] = {"",           "+5 ENERGY", "+5 GOLD",   "+200 CASH", "+5 GOLD",
                                            "+1 GRENADE", "+5 ENERGY", "+200 CASH", "+1 GRENADE"};

// The lottery strip: the marker sits at the scroll view's origin, reward k stops there when the
// strip's local x is -2674 - (k - 1) × 200, and the scroll view maps 1 world unit to 100 local units.
constexpr int kStripCells = 17;
// Local x of reward 1's cell on the strip. Moving the strip to minus this value brings that cell
// to the scroll view's origin, so the number has to match the stops the draw uses.
constexpr float kFirstStop = 2674.0f;
// Distance between the centres of neighbouring cells, not the drawn width: the panels are made 10
// units narrower, which leaves a gap between them.
constexpr float kCellWidth = 200.0f;
constexpr float kStripScale = 0.01f;
// Entry k names strip cell k and also the prize label stored at RewardItem[k - 1], so reordering
// it changes both together. Entry 0 belongs to the lead-in cell ahead of reward 1 and has no prize
// label.
constexpr std::string_view kCellNames[kStripCells] = {
    "",           "GRENADE X3", "CASH X2000",  "ENERGY X50", "AID X3",    "AK-47",
    "M82A1",      "FAMAS",      "M1014",       "M1014-A",    "M1014-B",   "M107",
    "GRENADE X6", "CASH X3000", "ENERGY X100", "AID X6",     "CASH X5000"};

Ref<media::AudioClip> Clip(std::string_view name) {
  return Ref<media::AudioClip>(&media::AudioClip::Get(name));
}

// Built inactive, as the trailing false asks, so whoever holds the reference has to activate the
// object before the effect can show.
GameObject& Effect(std::string_view name, Transform* parent) {
  GameObject& g = Ui(name, parent, {0.0f, 0.0f}, {400.0f, 400.0f}, false);
  g.AddComponent<media::ParticleSystem>();
  return g;
}

// ---------------------------------------------------------------- lucky wheel

void BuildWheel(MenuAnchors& a) {
  MainMenuUI& m = *a.menu;
  Transform* p = &a.spinPanel->transform();
  // The wheel is its ring of prize tiles round a hub; the disc itself is not drawn, so nothing
  // square turns under them.
  GameObject& disc = Panel("SpinWheel", p, {-200.0f, 0.0f}, {460.0f, 460.0f}, kClear);
  auto& wheel = disc.AddComponent<SpinWheel>();
  wheel.prize.assign(std::begin(kWheelPrizes), std::end(kWheelPrizes));
  wheel.animationCurves = {
      AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f),
      // Fast start, long slow finish.
      AnimationCurve({{0.0f, 0.0f, 0.0f, 2.5f}, {0.6f, 0.92f, 0.6f, 0.6f}, {1.0f, 1.0f, 0.0f, 0.0f}})};
  constexpr float kSlotRadius = 180.0f;
  constexpr engine::Color kTileColors[] = {{0.22f, 0.45f, 0.75f, 1.0f}, {0.7f, 0.28f, 0.2f, 1.0f}};
  for (int k = 0; k < static_cast<int>(std::size(kWheelPrizes)); ++k) {
    // Around the disc's centre, slot k at k × 45 degrees clockwise from the top.
    const float degrees = 45.0f * static_cast<float>(k);
    const float radians = degrees * engine::math::kDeg2Rad;
    GameObject& slot = Label("WheelSlot" + std::to_string(k + 1), &disc.transform(),
                             {kSlotRadius * std::sin(radians), kSlotRadius * std::cos(radians)},
                             {136.0f, 44.0f}, kPrizeNames[kWheelPrizes[k]], 18)
                           .gameObject();
    slot.AddComponent<ui::Image>().color = kTileColors[k % 2];
    slot.transform().localRotation = engine::math::Euler({0.0f, 0.0f, -degrees});
  }
  GameObject& hub = Panel("wheelHub", &disc.transform(), {0.0f, 0.0f}, {110.0f, 110.0f}, kCardColor);
  auto& hubText = hub.AddComponent<ui::Text>();
  hubText.text = "SPIN";
  hubText.fontSize = 22;
  Panel("wheelMarker", p, {-200.0f, 250.0f}, {30.0f, 40.0f}, kAccentColor);

  GameObject& result = Panel("rewardPanel", p, {300.0f, 30.0f}, {380.0f, 320.0f}, kCardColor, false);
  Transform* r = &result.transform();
  wheel.rewardPanel = RefTo(result);
  wheel.energy =
      RefTo(Label("energy", r, {0.0f, 60.0f}, {300.0f, 60.0f}, "+5 ENERGY", 30, false).gameObject());
  wheel.gold = RefTo(Label("gold", r, {0.0f, 60.0f}, {300.0f, 60.0f}, "+5 GOLD", 30, false).gameObject());
  wheel.cash = RefTo(Label("cash", r, {0.0f, 60.0f}, {300.0f, 60.0f}, "+200 CASH", 30, false).gameObject());
  wheel.gernade =
      RefTo(Label("gernade", r, {0.0f, 60.0f}, {300.0f, 60.0f}, "+1 GRENADE", 30, false).gameObject());
  ButtonTo("collectSpinButton", r, {0.0f, -90.0f}, {220.0f, 70.0f}, wheel, "OnCollect", "COLLECT");
  wheel.particles = RefTo(Effect("particles", p));

  wheel.freeSpinButton = Ref<ui::Button>(
      ButtonTo("freeSpinButton", p, {300.0f, -220.0f}, {240.0f, 70.0f}, wheel, "ShowSpinAd", "FREE SPIN")
          .GetComponent<ui::Button>());
  ButtonTo("goldSpinButton", p, {300.0f, -300.0f}, {240.0f, 60.0f}, wheel, "OnGoldSpin", "SPIN - 10 GOLD");
  ButtonTo("spinEnergyButton", p, {10.0f, 330.0f}, {40.0f, 40.0f}, wheel, "OnEnergy", "+");
  wheel.time = RefTo(Label("time", p, {300.0f, -165.0f}, {240.0f, 40.0f}, "00:00:00", 26));
  wheel.energyPanel = Ref<GameObject>(a.energyPanel);
  wheel.cashCount = m.cashCountSpin;
  wheel.goldCount = m.goldCountSpin;
  wheel.energyCount = m.energyCountSpin;
  wheel.clickSound = Clip("clickSound");
  wheel.bonusSound = Clip("bonusSound");
}

// ---------------------------------------------------------------- lottery

void BuildLottery(MenuAnchors& a) {
  MainMenuUI& m = *a.menu;
  Transform* l = &a.LotteryPanel->transform();
  GameObject& view = Ui("ScrollView", l, {0.0f, 60.0f}, {1100.0f, 220.0f});
  view.transform().localScale = engine::Vector3(kStripScale);
  GameObject& strip =
      Ui("Content", &view.transform(), {0.0f, 0.0f}, {kFirstStop + kStripCells * kCellWidth, 200.0f});
  strip.transform().localPosition = {-6.0f, 0.0f, 0.0f};
  for (int k = 0; k < kStripCells; ++k) {
    GameObject& cell = Panel("LotteryCell" + std::to_string(k + 1), &strip.transform(), {0.0f, 0.0f},
                             {kCellWidth - 10.0f, 180.0f}, k == 0 ? kClear : kCardColor);
    cell.transform().localPosition = {kFirstStop + (static_cast<float>(k) - 1.0f) * kCellWidth, 0.0f, 0.0f};
    cell.AddComponent<ui::Text>().text = std::string(kCellNames[k]);
  }
  // The strip shows through a window five cells wide; the cells beyond it lie under the panel's
  // own colour, and a stopped strip has a cell under the marker and whole cells beside it.
  for (const float side : {-1.0f, 1.0f})
    Panel(side < 0 ? "stripMaskLeft" : "stripMaskRight", l, {side * 850.0f, 60.0f}, {600.0f, 240.0f},
          kPanelColor);
  Panel("lotteryMarker", l, {0.0f, 190.0f}, {20.0f, 40.0f}, kAccentColor);
  m.Content = RefTo(strip);
  Label("lotteryTitle", l, {0.0f, 290.0f}, {400.0f, 60.0f}, "LOTTERY", 40);
  Label("lotteryPrizes", l, {0.0f, 235.0f}, {900.0f, 36.0f},
        "WIN CASH, ENERGY, GRENADES, FIRST AID OR A WEAPON", 20);

  GameObject& plane = Popup("RewardPlane", l, {520.0f, 300.0f}, false);
  Transform* r = &plane.transform();
  m.ItemName = RefTo(Label("ItemName", r, {0.0f, -90.0f}, {460.0f, 60.0f}, "", 32));
  m.RewardItem.clear();
  for (int k = 1; k < kStripCells; ++k)
    m.RewardItem.push_back(RefTo(
        Label("RewardItem" + std::to_string(k), r, {0.0f, 40.0f}, {300.0f, 120.0f}, "YOU WON", 36, false)
            .gameObject()));
  m.RewardPlane = RefTo(plane);

  ButtonTo("lotteryGoldButton", l, {-200.0f, -260.0f}, {300.0f, 80.0f}, m, "OnLotteryByGold",
           "DRAW - 200 GOLD");
  GameObject& adButton = ButtonTo("lotteryAdButton", l, {200.0f, -260.0f}, {300.0f, 80.0f}, m,
                                  "OnLotteryByAd", "FREE DRAW - VIDEO");
  m.RedDot = RefTo(
      Panel("RedDot", &adButton.transform(), {130.0f, 26.0f}, {24.0f, 24.0f}, {0.9f, 0.1f, 0.1f, 1.0f}));
  ButtonTo("backLotteryButton", l, {-560.0f, -310.0f}, {140.0f, 60.0f}, m, "HideLotteryPanel", "BACK");
}

// ---------------------------------------------------------------- armory: free rewards and chests

void BuildFreeRewards(MenuAnchors& a) {
  WeaponController& shop = *a.shop;
  Transform* f = &a.freeMoneyPanel->transform();
  struct Offer {
    std::string_view title, handler;
    Ref<ui::Text>* times;
    Ref<ui::Text>* timer;
    Ref<ui::Image>* button;
    std::string_view timesName, timerName, buttonName;
    float x;
  };
  for (const Offer& o :
       {Offer{"100 GOLD", "GetFreeCoin", &shop.FreeCoinTime, &shop.FreeCoinTimer, &shop.GetFreeCoinBtn,
              "FreeCoinTime", "FreeCoinTimer", "GetFreeCoinBtn", -250.0f},
        Offer{"1000 CASH", "GetFreeCash", &shop.FreeCashTime, &shop.FreeCashTimer, &shop.GetFreeCashBtn,
              "FreeCashTime", "FreeCashTimer", "GetFreeCashBtn", 250.0f}}) {
    GameObject& card = Panel(std::string(o.title) + " offer", f, {o.x, 0.0f}, {400.0f, 380.0f}, kCardColor);
    Transform* c = &card.transform();
    Label("offerTitle", c, {0.0f, 130.0f}, {360.0f, 50.0f}, o.title, 32);
    GameObject& button = ButtonTo(o.buttonName, c, {0.0f, -20.0f}, {300.0f, 90.0f}, shop, o.handler, "");
    *o.times =
        RefTo(Label(o.timesName, &button.transform(), {0.0f, 0.0f}, {300.0f, 90.0f}, "2/2 WATCH VIDEO", 26));
    *o.button = Ref<ui::Image>(button.GetComponent<ui::Image>());
    *o.timer = RefTo(Label(o.timerName, c, {0.0f, -130.0f}, {300.0f, 50.0f}, "00:00:00", 28, false));
  }
  // The video and static countdowns beside the offers. They count on the canvas, whichever
  // screen is shown; their texts are on this tab.
  Transform* canvas = &a.canvas->transform();
  auto& video = Ui("VideoTime", canvas, {0.0f, 0.0f}, {0.0f, 0.0f}).AddComponent<VideoTime>();
  video.Statictext = RefTo(Label("Statictext", f, {-250.0f, -230.0f}, {200.0f, 40.0f}, "", 22));
  auto& fixed = Ui("StaticTime", canvas, {0.0f, 0.0f}, {0.0f, 0.0f}).AddComponent<StaticTime>();
  fixed.Statictext = RefTo(Label("Statictext", f, {250.0f, -230.0f}, {200.0f, 40.0f}, "", 22));
}

// Builds both chest cards from a table in the same way as the free offers, then fills the separate
// rewarded panel, where the contents of an opened chest are shown. The prices and contents written
// here are captions only and are not passed to the handlers.
void BuildChests(MenuAnchors& a) {
  WeaponController& shop = *a.shop;
  Transform* p = &a.packages->transform();
  struct ChestCard {
    std::string_view title, buyHandler, buyCaption, freeHandler, freeName, timerName;
    Ref<ui::Image>* freeButton;
    Ref<ui::Text>* timer;
    float x;
  };
  for (const ChestCard& c :
       {ChestCard{"FRESHER CHEST", "FresherPackage", "120 GOLD", "OnFreeFresherBtn", "GetFreeFresherBtn",
                  "FresherTimer", &shop.GetFreeFresherBtn, &shop.FresherTimer, -250.0f},
        ChestCard{"LUXURY CHEST", "LuxuryPackage", "300 GOLD", "OnFreeLuxuryBtn", "GetFreeLuxuryBtn",
                  "LuxuryTimer", &shop.GetFreeLuxuryBtn, &shop.LuxuryTimer, 250.0f}}) {
    GameObject& card = Panel(std::string(c.title), p, {c.x, 0.0f}, {400.0f, 420.0f}, kCardColor);
    Transform* t = &card.transform();
    Label("chestTitle", t, {0.0f, 160.0f}, {360.0f, 50.0f}, c.title, 30);
    // The object's name is derived from the handler, giving for example FresherPackageButton.
    // Unlike the free button's image, nothing of this button is stored in the shop.
    ButtonTo(std::string(c.buyHandler) + "Button", t, {0.0f, 40.0f}, {300.0f, 80.0f}, shop, c.buyHandler,
             c.buyCaption);
    GameObject& free =
        ButtonTo(c.freeName, t, {0.0f, -70.0f}, {300.0f, 80.0f}, shop, c.freeHandler, "FREE - VIDEO");
    *c.freeButton = Ref<ui::Image>(free.GetComponent<ui::Image>());
    *c.timer = RefTo(Label(c.timerName, t, {0.0f, -160.0f}, {300.0f, 50.0f}, "00:00:00", 28, false));
  }

  Transform* r = &a.rewardedPanel->transform();
  // Both chest descriptions occupy the same spot and start inactive, so the one matching the
  // opened chest has to be activated and the other left off.
  shop.fresher = RefTo(
      Label("fresher", r, {0.0f, 80.0f}, {700.0f, 200.0f}, "AK-47 + 10 GRENADES + 10 FIRST AID", 32, false)
          .gameObject());
  shop.elite = RefTo(
      Label("elite", r, {0.0f, 80.0f}, {700.0f, 200.0f}, "VECTOR + 30 GRENADES + 30 FIRST AID", 32, false)
          .gameObject());
  shop.particles = RefTo(Effect("particles", r));
  ButtonTo("BigCollectionButton", r, {0.0f, -200.0f}, {260.0f, 80.0f}, shop, "BigCollection", "COLLECT");
}

// ---------------------------------------------------------------- timers beside the balances

void BuildTimers(MenuAnchors& a) {
  MainMenuUI& m = *a.menu;
  GameObject* home = m.MainPanel1.Get();
  if (!home) return;
  Transform* h = &home->transform();
  // The refill and the balance mirror sit on the canvas, so they run whichever screen is shown;
  // their texts live on the screens.
  Transform* canvas = &a.canvas->transform();
  auto& energy = Ui("EnergyTimer", canvas, {0.0f, 0.0f}, {0.0f, 0.0f}).AddComponent<EnergyTimer>();
  energy.cashCount = m.cashCount;
  energy.goldCount = m.goldCount;
  energy.energyCount = m.energyCount;
  energy.time = RefTo(Label("time", h, {130.0f, 130.0f}, {160.0f, 40.0f}, "00:00:00", 22));

  auto& mirror = Ui("ConstantUpdate", canvas, {0.0f, 0.0f}, {0.0f, 0.0f}).AddComponent<ConstantUpdate>();
  mirror.mainCash = m.cashCount;
  mirror.mainGold = m.goldCount;
  mirror.weaponBuyCash = a.shop->cash;
  mirror.weaponBuyGold = a.shop->gold;
  // The mirrors sit on the panels' own balance texts: both show the same balance.
  if (GameObject* levels = m.LevelPanel.Get()) {
    mirror.levelCash =
        RefTo(Label("levelCash", &levels->transform(), {-470.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
    mirror.levelGold =
        RefTo(Label("levelGold", &levels->transform(), {-270.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  }
  if (GameObject* upgrade = a.shop->RupgradePanel.Get()) {
    mirror.weaponUpCash =
        RefTo(Label("weaponUpCash", &upgrade->transform(), {-470.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
    mirror.weaponUpGold =
        RefTo(Label("weaponUpGold", &upgrade->transform(), {-270.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  }

  // The shared countdown counts on the canvas as well; its text and bar are on the energy offer.
  Transform* offer = &a.energyPanel->transform();
  auto& countdown = Ui("UpdateTime", canvas, {0.0f, 0.0f}, {0.0f, 0.0f}).AddComponent<UpdateTime>();
  countdown.text = RefTo(Label("text", offer, {0.0f, -150.0f}, {200.0f, 30.0f}, "", 22));
  GameObject& bar = Panel("timeBar", offer, {0.0f, -180.0f}, {300.0f, 12.0f}, kAccentColor);
  countdown.timeBar = Ref<ui::Image>(bar.GetComponent<ui::Image>());
  countdown.timeBar->fillAmount = 0.0f;
}

// The notice shown when a rewarded video is asked for and none is ready, or one fails.
void BuildLoadingNotice(MenuAnchors& a) {
  auto& notice =
      Ui("ShowLoadingAd", &a.canvas->transform(), {0.0f, 0.0f}, {0.0f, 0.0f}).AddComponent<ShowLoadingAd>();
  // Only the panel starts inactive. The object with the component stays active above it, so the
  // component itself is not switched off along with the notice.
  GameObject& panel =
      Panel("LoadingAdPanel", &notice.transform(), {0.0f, 0.0f}, {520.0f, 140.0f}, kPanelColor, false);
  panel.AddComponent<ui::Text>().text = "VIDEO IS LOADING...";
  notice.LoadingAdPanel = RefTo(panel);
}

// Entry point of this part. It builds everything or nothing: the builders dereference their
// anchors without checking, so a single null among the nine tested here skips the whole part
// silently.
void BuildRewards(MenuAnchors& a) {
  if (!a.canvas || !a.menu || !a.shop || !a.spinPanel || !a.LotteryPanel || !a.freeMoneyPanel ||
      !a.packages || !a.rewardedPanel || !a.energyPanel)
    return;
  // None of these builders reads a field that another one sets. They do rely on the texts and
  // panels BuildMenu has already stored in the menu and the shop.
  BuildWheel(a);
  BuildLottery(a);
  BuildFreeRewards(a);
  BuildChests(a);
  BuildTimers(a);
  BuildLoadingNotice(a);
}

// Constructing this object during static initialization registers the part before BuildMenu asks
// for it. No other code names it, so its object file must be linked in for the part to appear.
const MenuPartRegistration registration{10, "rewards", BuildRewards};

}  // namespace
}  // namespace gz::scenes
