// Scene 0, the armory: the class tabs with one card per weapon, the upgrade screen with its
// model preview, and the empty chest reward panel that the rewards part fills.
#include "scenes/MenuShop.h"

#include "menu/MainMenuUI.h"
#include "menu/WeaponController.h"
#include "menu/WeaponSelection.h"
#include "menu/WeaponUpgradation.h"
#include "platform/media/Assets.h"
#include "platform/media/Renderer.h"
#include "platform/ui/Widgets.h"
#include "scenes/Widgets.h"

namespace gz::scenes {
namespace {
namespace engine = platform::engine;
namespace ui = platform::ui;
namespace media = platform::media;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using namespace widgets;  // NOLINT(google-build-using-namespace): the scene's own widget builders

// WeaponName falls back to this when a catalogue row has an empty name, so such a row still gets a
// card title and an object name.
constexpr std::string_view kWeapon1Name = "M16";

// The buy handler of each weapon sold; weapons 1 and 11 are owned from the first start.
std::string_view BuyHandler(int weapon) {
  // Each result is the name of a handler on WeaponController, which BuildCards hands to ButtonTo
  // as text. A new weapon that can be bought needs a case here as well as its catalogue row.
  switch (weapon) {
    case 2:
      return "Rifle2Buy_AK47";
    case 3:
      return "Rifle3Buy_FAMAS";
    case 4:
      return "Rifle4Buy_GALIL";
    case 5:
      return "Rifle5Buy_Vector";
    case 6:
      return "Rifle6Buy_RPD";
    case 7:
      return "Rifle7Buy_M4A1";
    case 12:
      return "Shot2Buy_M1014A";
    case 13:
      return "Shot3Buy_M1014B";
    case 14:
      return "Shot4Buy_M870";
    case 15:
      return "Shot5Buy_M870A";
    case 16:
      return "Shot6Buy_M870B";
    case 17:
      return "NewBuyShots_XM1014";
    case 21:
      return "Sniper1Buy_M82A1";
    case 22:
      return "Sniper2Buy_M107";
    case 23:
      return "Sniper3Buy_AWM";
    case 24:
      return "Sniper4Buy_AWP";
    // A number without a case gives an empty view, which BuildCards takes as the sign to make a
    // plain panel in place of a BUY button.
    default:
      return {};
  }
}

// Currency::None wins over the price, which is then ignored. Any currency other than None and Gold
// reads as cash, so a price of 500 gives "500 GOLD" for Gold and "500 CASH" otherwise.
std::string PriceText(const WeaponCatalogue::Row& row) {
  if (row.currency == Currency::None) return "OWNED";
  return std::to_string(row.price) + (row.currency == Currency::Gold ? " GOLD" : " CASH");
}

// Points at the four lists of one weapon class inside WeaponController, so BuildCards can fill
// them without knowing the class. The lists grow in step: the same index in all four belongs to
// the same card.
struct CardLists {
  std::vector<Ref<GameObject>>*buy, *equip, *equiped, *upgrade;
  std::string_view prefix;
};

// Walks the whole catalogue and makes a card for each row of the given class, in catalogue order.
// The lists are appended to and not cleared, so a second call for the same class would leave two
// sets of entries in them.
void BuildCards(WeaponController& shop, GameObject& content, WeaponClass weaponClass,
                const CardLists& lists) {
  int card = 0;
  for (const WeaponCatalogue::Row& row : WeaponCatalogue::kWeapons) {
    if (row.weaponClass != weaponClass) continue;
    // Object names carry the position within the class, counted from 1, while the handlers further
    // down get row.number. Card n therefore sits at index n - 1 of the lists, provided they were
    // empty at the start.
    const std::string n = std::to_string(++card);
    // Four cards to a row, using whole-number division before the cast. Card 1 lands at (-450,
    // 120), card 4 at (450, 120), and card 6 has column 1 and row 1, which gives (-150, -120).
    const engine::Vector2 at{-450.0f + 300.0f * static_cast<float>((card - 1) % 4),
                             120.0f - 240.0f * static_cast<float>((card - 1) / 4)};
    GameObject& g = Panel(WeaponName(row), &content.transform(), at, {280.0f, 220.0f}, kCardColor);
    Transform* t = &g.transform();
    Label("nameText", t, {0.0f, 80.0f}, {260.0f, 40.0f}, WeaponName(row), 26);
    const std::string prefix(lists.prefix);
    const std::string_view handler = BuyHandler(row.number);
    // Both branches use the same name and rectangle, so a weapon without a buy handler still has
    // an object to put in the buy list and to carry the price label.
    GameObject& buy =
        handler.empty()
            ? Panel(prefix + "Buy" + n, t, {0.0f, -50.0f}, {240.0f, 60.0f}, kButtonColor)
            : ButtonTo(prefix + "Buy" + n, t, {0.0f, -50.0f}, {240.0f, 60.0f}, shop, handler, "BUY");
    // The price goes with the buy button: an owned weapon shows none.
    Label("priceText", &buy.transform(), {0.0f, 85.0f}, {260.0f, 40.0f}, PriceText(row), 22);
    // Every card adds one entry to each list, even when its buy object is only a panel. Skipping
    // one would shift the indexes of all later cards in that list.
    lists.buy->push_back(RefTo(buy));
    // One handler serves all weapons here and is told which by row.number, unlike buying, where
    // each weapon has its own. The 240-wide buy object overlaps both this button and the upgrade
    // button, so they are passed false at the start.
    lists.equip->push_back(RefTo(ButtonTo(prefix + "Equip" + n, t, {-65.0f, -50.0f}, {120.0f, 60.0f}, shop,
                                          "NewEquipWeapon", "EQUIP", false, row.number)));
    // Takes the same rectangle as the equip button, so the two are alternatives. Label returns its
    // text component, hence gameObject() to fit a list of objects.
    lists.equiped->push_back(
        RefTo(Label(prefix + "Equiped" + n, t, {-65.0f, -50.0f}, {120.0f, 60.0f}, "EQUIPPED", 20, false)
                  .gameObject()));
    lists.upgrade->push_back(RefTo(ButtonTo(prefix + "Upgrade" + n, t, {65.0f, -50.0f}, {120.0f, 60.0f}, shop,
                                            "NewUpgradeWeapon", "UPGRADE", false, row.number)));
  }
}

// Sets shop.weaponBuyPanel and the tab references, which BuildUpgradeScreen and ConnectShopTabs
// later copy, so it has to run before both.
void BuildWeaponPage(WeaponController& shop, MainMenuUI& home, Transform* s) {
  GameObject& page = FullScreen("weaponBuyPanel", s, kClear, true);
  Transform* p = &page.transform();
  shop.weaponBuyPanel = RefTo(page);
  struct Tab {
    std::string_view handler, caption;
    Ref<GameObject>*content, *highlight;
    std::string_view contentName, highlightName;
  };
  // The rows hold addresses of the controller's own fields, so the loop below fills the controller
  // by writing through them.
  const Tab tabs[] = {
      {"OnRifle", "ASSAULT", &shop.rifles, &shop.rifles2, "rifles", "rifles2"},
      {"OnShotGuns", "SHOTGUNS", &shop.shots, &shop.shot2, "shots", "shot2"},
      {"OnSniper", "SNIPERS", &shop.snipers, &shop.sniper2, "snipers", "sniper2"},
      {"OnPackages", "CHESTS", &shop.packages, &shop.packages2, "packages", "packages2"},
      {"OnFreeMoney", "FREE", &shop.freeMoneyPanel, &shop.freemoney2, "freeMoneyPanel", "freemoney2"}};
  // With a step of 240 the five tabs fall at -480, -240, 0, 240 and 480, centred on the page.
  // Adding a tab means changing the start as well.
  float x = -480.0f;
  bool first = true;
  for (const Tab& tab : tabs) {
    // Dropping the first two characters removes "On", so "OnRifle" names its button "RifleTab".
    // Handler names in the table need to keep that prefix.
    GameObject& button = ButtonTo(std::string(tab.handler.substr(2)) + "Tab", p, {x, 250.0f}, {200.0f, 60.0f},
                                  shop, tab.handler, tab.caption);
    *tab.highlight = RefTo(
        Panel(tab.highlightName, &button.transform(), {0.0f, -34.0f}, {200.0f, 8.0f}, kAccentColor, first));
    *tab.content = RefTo(Ui(tab.contentName, p, {0.0f, -40.0f}, {1200.0f, 520.0f}, first));
    x += 240.0f;
    first = false;
  }
  // The content objects exist only once the tab loop has run, as these calls dereference
  // shop.rifles, shop.shots and shop.snipers directly. The chest and free tabs get no cards here.
  BuildCards(shop, *shop.rifles.Get(), WeaponClass::AssaultRifle,
             {&shop.rifleBuy, &shop.rifleEquip, &shop.rifleEquiped, &shop.rifleUpgrade, "rifle"});
  BuildCards(shop, *shop.shots.Get(), WeaponClass::Shotgun,
             {&shop.shotBuy, &shop.shotEquip, &shop.shotEquiped, &shop.shotUpgrade, "shot"});
  BuildCards(shop, *shop.snipers.Get(), WeaponClass::SniperRifle,
             {&shop.sniperBuy, &shop.sniperEquip, &shop.sniperEquiped, &shop.sniperUpgrade, "sniper"});
  // Goes to the main menu's handler, not the shop's, which is why this function takes home.
  ButtonTo("backShopButton", p, {-560.0f, -310.0f}, {140.0f, 60.0f}, home, "BackShop", "BACK");
}

// Puts WeaponUpgradation on the panel itself and fills its references as the widgets are made. It
// reads shop.weaponBuyPanel and shop.clickSound, so both must be set beforehand.
void BuildUpgradeScreen(WeaponController& shop, Transform* s) {
  GameObject& panel = FullScreen("RupgradePanel", s, kPanelColor, false);
  Transform* p = &panel.transform();
  auto& up = panel.AddComponent<WeaponUpgradation>();
  // All three references name the same panel. ConnectShopTabs later finds the WeaponUpgradation
  // component through shop.weaponUpgrade.
  shop.RupgradePanel = shop.weaponUpgrade = up.weaponUpPanel = RefTo(panel);
  up.weaponBuyPanel = shop.weaponBuyPanel;
  up.clickSound = shop.clickSound;
  up.cashCount = RefTo(Label("cashCount", p, {-470.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  up.goldCount = RefTo(Label("goldCount", p, {-270.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  up.energyCount = RefTo(Label("energyCount", p, {-70.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  BalanceNames(p, 330.0f);

  // The model preview and the arrows.
  GameObject& gun1 = Ui("gun1", p, {-300.0f, 60.0f}, {460.0f, 300.0f});
  auto& preview = gun1.AddComponent<WeaponSelection>();
  // Sized up front because the loop writes by slot number and not in catalogue order. A slot that
  // no weapon claims keeps its default reference.
  preview.weapons.resize(WeaponCatalogue::kPreviewSlots);
  for (const WeaponCatalogue::Row& row : WeaponCatalogue::kWeapons)
    if (const auto slot = WeaponCatalogue::PreviewSlot(row.number)) {
      GameObject& model =
          Panel(WeaponName(row), &gun1.transform(), {0.0f, 0.0f}, {420.0f, 200.0f}, kCardColor, false);
      // PreviewSlot has to stay below kPreviewSlots, since this index is not range-checked. Rows
      // without a slot get no model.
      preview.weapons[static_cast<std::size_t>(*slot)] = RefTo(model);
    }
  preview.text = RefTo(Label("text", p, {-300.0f, -130.0f}, {300.0f, 40.0f}, "", 26));
  up.gun1 = RefTo(gun1);
  up.gun2 = RefTo(Panel("gun2", p, {-300.0f, -100.0f}, {420.0f, 20.0f}, kLockColor));
  up.left = RefTo(ButtonTo("left", p, {-580.0f, 60.0f}, {70.0f, 120.0f}, up, "OnLeft", "<"));
  up.right = RefTo(ButtonTo("right", p, {-20.0f, 60.0f}, {70.0f, 120.0f}, up, "OnRight", ">"));
  up.GunName = RefTo(Label("GunName", p, {-300.0f, 250.0f}, {300.0f, 50.0f}, "", 32));
  up.gunType = RefTo(Label("gunType", p, {-300.0f, 205.0f}, {300.0f, 36.0f}, "", 22));

  // The four stats: tab, marker, bar and level text.
  struct StatRow {
    std::string_view handler, caption, tab, marker, bar, rate, maxText;
    Ref<GameObject>*tabRef, *markerRef;
    Ref<ui::Image>* barRef;
    Ref<ui::Text>* rateRef;
  };
  // Row order is also screen order: y runs 220, 130, 40, -50, and the first row's tab strip alone
  // is passed true. The "0/5" and "0/1" texts are only the starting labels.
  const StatRow stats[] = {
      {"OnDamage", "DAMAGE", "damageP", "canDamage", "damageBar", "damageRate", "0/5", &up.damageP,
       &up.canDamage, &up.damageBar, &up.damageRate},
      {"OnBurst", "BURST", "burstP", "canBurst", "burstBar", "burstRate", "0/1", &up.burstP, &up.canBurst,
       &up.burstBar, &up.burstRate},
      {"OnBullets", "MAGAZINE", "bulletsP", "canBullets", "bulletsBar", "bulletsRate", "0/5", &up.bulletsP,
       &up.canBullets, &up.bulletsBar, &up.bulletsRate},
      {"OnRange", "RANGE", "rangeP", "canRange", "rangeBar", "rangeRate", "0/5", &up.rangeP, &up.canRange,
       &up.rangeBar, &up.rangeRate},
  };
  float y = 220.0f;
  bool first = true;
  for (const StatRow& st : stats) {
    GameObject& button = ButtonTo(std::string(st.handler.substr(2)) + "Tab", p, {150.0f, y}, {180.0f, 60.0f},
                                  up, st.handler, st.caption);
    *st.tabRef =
        RefTo(Panel(st.tab, &button.transform(), {-100.0f, 0.0f}, {12.0f, 60.0f}, kAccentColor, first));
    *st.markerRef = RefTo(Panel(st.marker, &button.transform(), {76.0f, 18.0f}, {20.0f, 20.0f}, kMarkColor));
    GameObject& bar = Panel(st.bar, p, {380.0f, y}, {220.0f, 24.0f}, kMarkColor);
    // The bar begins empty, matching the "0/" texts. The same Image is then stored in barRef, so
    // later changes to the fill go through that reference.
    bar.GetComponent<ui::Image>()->fillAmount = 0.0f;
    *st.barRef = Ref<ui::Image>(bar.GetComponent<ui::Image>());
    *st.rateRef = RefTo(Label(st.rate, p, {540.0f, y}, {90.0f, 40.0f}, st.maxText, 24));
    y -= 90.0f;
    first = false;
  }

  // The price tags and amounts below are children of this button and so follow it when it is
  // switched on or off.
  GameObject& buy = ButtonTo("buyUpgrade", p, {300.0f, -170.0f}, {260.0f, 70.0f}, up, "OnUpgrade", "UPGRADE");
  up.buyUpgrade = RefTo(buy);
  // The price under the button, with its currency named.
  GameObject& cashIcon =
      Panel("cash", &buy.transform(), {-50.0f, -55.0f}, {80.0f, 32.0f}, {0.15f, 0.45f, 0.2f, 1.0f});
  auto& cashName = cashIcon.AddComponent<ui::Text>();
  cashName.text = "CASH";
  cashName.fontSize = 18;
  up.cash = RefTo(cashIcon);
  up.cashRate = RefTo(Label("cashRate", &buy.transform(), {50.0f, -55.0f}, {120.0f, 36.0f}, "0", 22));
  // Shares its place with the cash tag, as goldRate does with cashRate. The gold pair is passed
  // false, so the screen starts out with a cash price.
  GameObject& goldIcon =
      Panel("gold", &buy.transform(), {-50.0f, -55.0f}, {80.0f, 32.0f}, {0.6f, 0.42f, 0.05f, 1.0f}, false);
  auto& goldName = goldIcon.AddComponent<ui::Text>();
  goldName.text = "GOLD";
  goldName.fontSize = 18;
  up.gold = RefTo(goldIcon);
  up.goldRate = RefTo(Label("goldRate", &buy.transform(), {50.0f, -55.0f}, {120.0f, 36.0f}, "0", 22, false));
  // Covers the same rectangle as the upgrade button but hangs from the panel, so it can show while
  // that button is off.
  up.fullyUpgraded =
      RefTo(Label("fullyUpgraded", p, {300.0f, -170.0f}, {260.0f, 70.0f}, "FULLY UPGRADED", 24, false)
                .gameObject());
  up.equip = RefTo(ButtonTo("equip", p, {-300.0f, -200.0f}, {200.0f, 60.0f}, up, "OnEquip", "EQUIP"));
  up.equiped =
      RefTo(Label("equiped", p, {-300.0f, -200.0f}, {200.0f, 60.0f}, "EQUIPPED", 24, false).gameObject());
  up.particleEffect = RefTo(Spark("particleEffect", p, {500.0f, 400.0f}));
  up.particleEffect->AddComponent<media::ParticleSystem>();
  ButtonTo("upgradeEnergyButton", p, {10.0f, 330.0f}, {40.0f, 40.0f}, up, "EnergyBuy", "+");
  ButtonTo("backUpgradeButton", p, {-560.0f, -310.0f}, {140.0f, 60.0f}, up, "OnBack", "BACK");
}

}  // namespace

// Returns an owned string, so callers may keep it beyond the row. The shop uses it for card titles
// and for the names of the card and preview objects.
std::string WeaponName(const WeaponCatalogue::Row& row) {
  return std::string(row.name.empty() ? kWeapon1Name : row.name);
}

// Builds the whole shop under the canvas and returns the controller, which lives on the shop
// panel. The sounds in home must be set before the call, because they are copied here and again
// into the upgrade screen.
WeaponController& BuildShop(Transform* canvas, MainMenuUI& home) {
  GameObject& panel = FullScreen("shopPanel", canvas, kPanelColor, false);
  Transform* s = &panel.transform();
  auto& shop = panel.AddComponent<WeaponController>();
  shop.clickSound = home.clickSound;
  shop.bonusSound = home.bonusSound;
  // On the home screen's balances, which show through the panel.
  shop.cash = RefTo(Label("cash", s, {-470.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  shop.gold = RefTo(Label("gold", s, {-270.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  shop.energy = RefTo(Label("energy", s, {-70.0f, 330.0f}, {100.0f, 40.0f}, "0", 24));
  BalanceNames(s, 330.0f);
  ButtonTo("shopEnergyButton", s, {10.0f, 330.0f}, {40.0f, 40.0f}, shop, "OnEnergy", "+");
  // The weapon page comes first because the upgrade screen copies shop.weaponBuyPanel, which would
  // still be unset the other way round.
  BuildWeaponPage(shop, home, s);
  BuildUpgradeScreen(shop, s);
  shop.rewardedPanel = RefTo(FullScreen("rewardedPanel", s, kPanelColor, false));
  return shop;
}

// Hands the shop's tab objects to the main menu and the menu's energy panel to the upgrade screen.
// Call it after BuildShop and once home.energyPanel is set, since the references are copied as
// they stand.
void ConnectShopTabs(MainMenuUI& home, WeaponController& shop) {
  home.riflePanel = shop.rifles;
  home.asaultP = shop.rifles2;
  home.sniperPanel = shop.snipers;
  home.sniperP = shop.sniper2;
  // The menu's elite fields receive the shotgun tab.
  home.elitePanel = shop.shots;
  home.eliteP = shop.shot2;
  // If the panel or its component is absent, the energy link is skipped and the tab references
  // above still hold.
  if (GameObject* g = shop.weaponUpgrade.Get())
    if (auto* up = g->GetComponent<WeaponUpgradation>()) up->energyBuy = home.energyPanel;
}

}  // namespace gz::scenes
