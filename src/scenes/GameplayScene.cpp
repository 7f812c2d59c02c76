// Scene 1, the gameplay scene that serves every level: the player, the two interior variants,
// the player starts and enemy groups the level controller switches on, and the HUD with its
// panels. Other subsystems add their objects through registered gameplay parts.
#include <string>
#include <string_view>

#include "effects/CameraCulling.h"
#include "level/CountDown.h"
#include "level/GameOverScrn.h"
#include "level/GamePlay_Controller.h"
#include "level/GeneralController.h"
#include "level/GraphicsController.h"
#include "level/SelfAdaption.h"
#include "platform/Layers.h"
#include "platform/ai/EnemyAI.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/ai/HitLocationDamage.h"
#include "platform/engine/Engine.h"
#include "platform/fps/ColorGrading.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/PlayerController.h"
#include "platform/media/Assets.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameplayEnemies.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneParts.h"
#include "scenes/Widgets.h"

namespace gz::scenes {
namespace {
using widgets::kAccentColor;
using widgets::kButtonColor;
using widgets::kHintColor;
using widgets::kHudPanelColor;
using widgets::kPanelColor;
namespace engine = platform::engine;
namespace ui = platform::ui;
namespace media = platform::media;
namespace physics = platform::physics;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

constexpr int kPlayerLayer = platform::layers::kPlayer;
constexpr int kEnemyLayer = platform::layers::kCharacter;
// Each variant gets this many starts, so playerSpawn1 and playerSpawn2 both hold indexes 0 to 9.
constexpr int kPlayerStarts = 10;
constexpr int kMissionGroups = 7;  // index = random mission size 0-6, k + 4 enemies each
constexpr int kFixedGroups = 5;
// Fixed groups of levels 1-10, sized to their kill targets: variant 1 serves the odd levels,
// variant 2 the even ones.
constexpr int kFixedGroupSize1[kFixedGroups] = {1, 3, 4, 5, 6};
// The index is the group's place in the list, so k = 1 gives three enemies here. Keep kFixedGroups
// values in each table: C++ fills missing ones with zero, and such a group would be built empty.
constexpr int kFixedGroupSize2[kFixedGroups] = {2, 3, 4, 6, 6};

// ---------------------------------------------------------------- user interface

GameObject& Ui(std::string_view name, Transform* parent, Vector2 position, Vector2 size, bool active = true) {
  // The active flag is applied here, before callers such as Panel and Label add their own
  // components. A widget asked for as inactive therefore gets its Image or Text while it is
  // already switched off.
  GameObject& g = GameObject::Create(name, parent);
  auto& rect = g.AddComponent<ui::RectTransform>();
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  g.SetActive(active);
  return g;
}

// Stretched over the whole of its parent.
GameObject& FullScreen(std::string_view name, Transform* parent, Color color, bool active) {
  GameObject& g = GameObject::Create(name, parent);
  auto& rect = g.AddComponent<ui::RectTransform>();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = {0.0f, 0.0f};
  g.AddComponent<ui::Image>().color = color;
  g.SetActive(active);
  return g;
}

// The image goes on the same object as the rect, so code that needs the picture itself, such as
// the health bar in BuildHud, fetches it from the returned object.
GameObject& Panel(std::string_view name, Transform* parent, Vector2 position, Vector2 size, Color color,
                  bool active = true) {
  GameObject& g = Ui(name, parent, position, size, active);
  g.AddComponent<ui::Image>().color = color;
  return g;
}

// Returns the text component, since most callers store or restyle that. Where the whole object has
// to be switched, as with winLabel, the caller goes on to gameObject().
ui::Text& Label(std::string_view name, Transform* parent, Vector2 position, Vector2 size,
                std::string_view text, int fontSize = 24, bool active = true) {
  GameObject& g = Ui(name, parent, position, size, active);
  auto& label = g.AddComponent<ui::Text>();
  label.text = std::string(text);
  label.fontSize = fontSize;
  return label;
}

// The handler is bound by its name as text, so a misspelt or renamed one gets past the compiler:
// rename a handler in the target's class and its string here together. Image, Button and Text
// share one object, which lets BuildQuickToggles change a caption's size through the returned
// button.
GameObject& ButtonTo(std::string_view name, Transform* parent, Vector2 position, Vector2 size,
                     engine::Component& target, std::string_view handler, std::string_view caption,
                     bool active = true) {
  GameObject& g = Ui(name, parent, position, size, active);
  g.AddComponent<ui::Image>().color = kButtonColor;
  auto& button = g.AddComponent<ui::Button>();
  button.target = Ref<engine::Component>(&target);
  button.handler = std::string(handler);
  auto& label = g.AddComponent<ui::Text>();
  label.text = std::string(caption);
  label.fontSize = 22;
  return g;
}

// Wraps the reference a builder returns so that it can be stored in the Ref fields of the
// controller and the result screen.
Ref<GameObject> RefTo(GameObject& g) {
  return Ref<GameObject>(&g);
}
Ref<ui::Text> RefTo(ui::Text& t) {
  return Ref<ui::Text>(&t);
}

// ---------------------------------------------------------------- world

GameObject& Solid(std::string_view name, Transform* parent, media::PrimitiveShape shape, Vector3 position,
                  Vector3 scale, Color color) {
  // Collider sizes are those of the unscaled shape, and the transform's scale stretches the object
  // to its real size. The floor, for example, is a 1 x 1 x 1 box scaled to 60 x 1 x 100.
  GameObject& g = GameObject::Create(name, parent);
  g.transform().localPosition = position;
  g.transform().localScale = scale;
  auto& mesh = g.AddComponent<media::MeshRenderer>();
  mesh.shape = shape;
  mesh.color = color;
  switch (shape) {
    case media::PrimitiveShape::Sphere:
      g.AddComponent<physics::SphereCollider>().radius = 0.5f;
      break;
    case media::PrimitiveShape::Capsule: {
      auto& capsule = g.AddComponent<physics::CapsuleCollider>();
      capsule.radius = 0.5f;
      capsule.height = 2.0f;
      break;
    }
    // Cubes land here, and so does any other shape without a case of its own: it gets a unit box.
    default:
      g.AddComponent<physics::BoxCollider>().size = {1.0f, 1.0f, 1.0f};
      break;
  }
  return g;
}

// A marker the player can walk through: a flat pad with a trigger volume.
GameObject& Marker(std::string_view name, Transform* parent, Vector3 position, Color color, bool active) {
  GameObject& g = GameObject::Create(name, parent);
  g.transform().localPosition = position;
  g.transform().localScale = {1.0f, 0.05f, 1.0f};
  auto& mesh = g.AddComponent<media::MeshRenderer>();
  mesh.shape = media::PrimitiveShape::Cylinder;
  mesh.color = color;
  auto& box = g.AddComponent<physics::BoxCollider>();
  box.size = {1.0f, 1.0f, 1.0f};
  box.isTrigger = true;
  g.SetActive(active);
  return g;
}

// A group root: an empty placement object holding its members.
GameObject& Group(std::string_view name, Transform* parent, Vector3 position, bool active) {
  // Members are placed relative to this root, so its position shifts them all together.
  GameObject& g = GameObject::Create(name, parent);
  g.transform().localPosition = position;
  g.SetActive(active);
  return g;
}

// Running number behind the enemy names, shared by the four enemy lists so that no two of their
// enemies get the same name. BuildGameplay sets it back to zero, otherwise a second build of the
// scene would carry on from the last number.
int enemyCounter = 0;

// One enemy of a level group, built as every enemy of the scene is; every fourth one is a soldier.
void Enemy(Transform* group, Vector3 position, int member) {
  // The member index restarts in each group, so soldiers are members 3 and 7: a group of three has
  // none, a group of four has one and a group of ten has two. The counter is raised before use,
  // which makes the first name EnemyDamage1.
  BuildEnemy(member % 4 == 3 ? EnemyKind::Soldier : EnemyKind::Zombie,
             "EnemyDamage" + std::to_string(++enemyCounter), group, position);
}

// Builds a list of switched-off groups under one active root, so that switching on a single group
// is enough to bring it into play. groupSize is any callable that turns a group's index into its
// number of enemies, which lets the size tables and the k + 4 rule share this code.
std::vector<Ref<GameObject>> EnemyGroups(std::string_view name, Vector3 origin, int count,
                                         const auto& groupSize) {
  GameObject& root = Group(name, nullptr, origin, true);
  std::vector<Ref<GameObject>> groups;
  for (int k = 0; k < count; ++k) {
    // Groups stand 12 units apart in depth. Names count from 1 while the returned list counts from
    // 0, so staticEnemies1_3 is entry 2, at z = 24.
    GameObject& g = Group(std::string(name) + "_" + std::to_string(k + 1), &root.transform(),
                          {0.0f, 0.0f, 12.0f * static_cast<float>(k)}, false);
    // Members fill rows of five from x = -6 to 6, with a new row 3 units further back after every
    // fifth. Member 7 falls in the second row: x = -6 + 3 * 2 = 0 and z = 20 + 3 * 1 = 23,
    // relative to the group.
    const int members = groupSize(k);
    for (int e = 0; e < members; ++e)
      Enemy(&g.transform(),
            {-6.0f + 3.0f * static_cast<float>(e % 5), 1.0f, 20.0f + 3.0f * static_cast<float>(e / 5)}, e);
    // The list order is the group order, so callers can pick a group by the same k that gave it
    // its size.
    groups.push_back(RefTo(g));
  }
  return groups;
}

// The root stays on and the markers start off, so one start can be chosen by switching on its
// marker alone.
std::vector<Ref<GameObject>> PlayerStarts(std::string_view name, Vector3 origin) {
  GameObject& root = Group(name, nullptr, origin, true);
  std::vector<Ref<GameObject>> starts;
  // The row is centred on the root: the first marker stands at x = -13.5 and the tenth at -13.5 +
  // 3 * 9 = 13.5.
  for (int i = 0; i < kPlayerStarts; ++i)
    starts.push_back(
        RefTo(Marker(std::string(name) + "_" + std::to_string(i + 1), &root.transform(),
                     {-13.5f + 3.0f * static_cast<float>(i), 0.0f, 0.0f}, {0.2f, 0.8f, 0.3f, 1.0f}, false)));
  return starts;
}

// Roots of one interior variant, held by plain pointers that own nothing. They carry the three
// objects from BuildInterior to the controller's fields and the anchors in BuildGameplay.
struct Interior {
  GameObject* statics;
  GameObject* props;
  GameObject* particles;
};

// Statics, props and particles hang under three separate roots, all switched off, so each can be
// turned on without the others.
Interior BuildInterior(std::string_view staticName, std::string_view propsName,
                       std::string_view particlesName, Color wallColor, float offset) {
  GameObject& statics = Group(staticName, nullptr, {offset, 0.0f, 0.0f}, false);
  // The slab is 1 thick and centred at y = -0.5, which puts its top at y = 0, the ground height
  // the other positions count on. Along z it runs from -10 to 90, so both rows of player starts,
  // at -5 and -8, lie on it.
  Solid("Floor", &statics.transform(), media::PrimitiveShape::Cube, {0.0f, -0.5f, 40.0f},
        {60.0f, 1.0f, 100.0f}, wallColor);
  Solid("WallLeft", &statics.transform(), media::PrimitiveShape::Cube, {-30.0f, 3.0f, 40.0f},
        {1.0f, 6.0f, 100.0f}, wallColor);
  Solid("WallRight", &statics.transform(), media::PrimitiveShape::Cube, {30.0f, 3.0f, 40.0f},
        {1.0f, 6.0f, 100.0f}, wallColor);

  GameObject& props = Group(propsName, nullptr, {offset, 0.0f, 0.0f}, false);
  // Crates advance 8 units in x and cycle through three depths: crate 4 stands at x = 12, z = 25.
  // A height of 0.75 is half their 1.5 side, so they rest on the floor.
  for (int i = 0; i < 6; ++i)
    Solid("Crate", &props.transform(), media::PrimitiveShape::Cube,
          {-20.0f + 8.0f * static_cast<float>(i), 0.75f, 15.0f + 10.0f * static_cast<float>(i % 3)},
          {1.5f, 1.5f, 1.5f}, {0.55f, 0.4f, 0.2f, 1.0f});

  GameObject& particles = Group(particlesName, nullptr, {offset, 0.0f, 0.0f}, false);
  for (int i = 0; i < 3; ++i) {
    GameObject& smoke = Solid("Smoke", &particles.transform(), media::PrimitiveShape::Sphere,
                              {-15.0f + 15.0f * static_cast<float>(i), 4.0f, 60.0f}, {0.5f, 0.5f, 0.5f},
                              {0.6f, 0.6f, 0.6f, 0.5f});
    // Solid has given the sphere a blocking collider, so it is turned into a trigger to let bodies
    // pass through the smoke. The lookup cannot come back empty, because the sphere case adds that
    // component.
    smoke.GetComponent<physics::SphereCollider>()->isTrigger = true;
    smoke.AddComponent<media::ParticleSystem>().emissionRate = 8.0f;
  }
  // The locals are references, so these are the addresses of the created objects and stay usable
  // after the return.
  return {&statics, &props, &particles};
}

// ---------------------------------------------------------------- HUD

void BuildPausePanel(GamePlay_Controller& c, Transform* hud) {
  // Only the panel is switched off. Its children keep their own active flags and come up with it,
  // so no button needs switching separately.
  GameObject& pause = FullScreen("pausePanel", hud, kHudPanelColor, false);
  Label("pauseTitle", &pause.transform(), {0.0f, 220.0f}, {400.0f, 60.0f}, "PAUSED", 40);
  ButtonTo("resumeButton", &pause.transform(), {0.0f, 80.0f}, {300.0f, 70.0f}, c, "OnResume", "RESUME");
  ButtonTo("pauseRestartButton", &pause.transform(), {0.0f, -10.0f}, {300.0f, 70.0f}, c, "OnRestart",
           "RESTART");
  ButtonTo("pauseMenuButton", &pause.transform(), {0.0f, -100.0f}, {300.0f, 70.0f}, c, "OnMainMenu",
           "MAIN MENU");
  ButtonTo("settingButton", &pause.transform(), {0.0f, -190.0f}, {300.0f, 70.0f}, c, "OnSetting", "SETTINGS");
  c.pausePanel = RefTo(pause);
  // As a child of the panel the hint shows only together with it. It starts at x = 220, clear of
  // the resume button, whose right edge is at 150.
  c.pauseTuto = RefTo(Panel("pauseTuto", &pause.transform(), {380.0f, 80.0f}, {320.0f, 120.0f}, kHintColor));
}

void BuildSettingPanel(GamePlay_Controller& c, Transform* hud) {
  // Opaque: it opens over the pause panel, whose texts would run into its own.
  GameObject& settings = FullScreen("settingPanel", hud, kPanelColor, false);
  Transform* s = &settings.transform();
  c.settingPanel = RefTo(settings);
  Label("settingTitle", s, {0.0f, 260.0f}, {400.0f, 60.0f}, "SETTINGS", 40);
  Label("sensitivityLabel", s, {0.0f, -40.0f}, {400.0f, 40.0f}, "LOOK SENSITIVITY", 22);
  GameObject& bar = Panel("mouseSensitivityBar", s, {0.0f, -90.0f}, {500.0f, 30.0f}, kButtonColor);
  // The slider reports to its handler by name, as the buttons do, and shares its object with the
  // bar's image.
  auto& slider = bar.AddComponent<ui::Slider>();
  slider.target = Ref<engine::Component>(&c);
  slider.handler = "AdjustSens";
  c.mouseSensitivityBar = Ref<ui::Slider>(&slider);
  ButtonTo("closeSettingButton", s, {0.0f, -220.0f}, {260.0f, 70.0f}, c, "OnCrossSetting", "CLOSE");
}

// Sound, music and auto fire sit in a column under the pause button, so they can be flipped during
// play. Each pair shows the state that is on; pressing it switches to the other.
void BuildQuickToggles(GamePlay_Controller& c, Transform* hud) {
  // Both buttons of a pair are built active on the same spot, so the choice of which one shows is
  // left to the controller, which gets a reference to each. The handler names the state a press
  // leads to: the button reading SOUND ON calls OnSoundOff.
  constexpr Vector2 kSize{150.0f, 44.0f};
  constexpr float kX = 555.0f;
  c.SoundMode = RefTo(ButtonTo("SoundMode", hud, {kX, 230.0f}, kSize, c, "OnSoundOff", "SOUND ON"));
  c.SoundMode1 = RefTo(ButtonTo("SoundMode1", hud, {kX, 230.0f}, kSize, c, "OnSoundOn", "SOUND OFF"));
  c.MusicMode = RefTo(ButtonTo("MusicMode", hud, {kX, 180.0f}, kSize, c, "OnMusicOff", "MUSIC ON"));
  c.MusicMode1 = RefTo(ButtonTo("MusicMode1", hud, {kX, 180.0f}, kSize, c, "OnMusicOn", "MUSIC OFF"));
  c.autoFireOn1 = RefTo(ButtonTo("autoFireOn1", hud, {kX, 130.0f}, kSize, c, "OnFireOff", "AUTO FIRE ON"));
  c.autoFireOff1 = RefTo(ButtonTo("autoFireOff1", hud, {kX, 130.0f}, kSize, c, "OnFireOn", "AUTO FIRE OFF"));
  // The longest captions of the column, on one line.
  for (GameObject* g : {c.autoFireOn1.Get(), c.autoFireOff1.Get()})
    g->GetComponent<ui::Text>()->fontSize = 18;
}

// The buttons here report to the GameOverScrn component on this panel, not to the gameplay
// controller that serves the rest of the HUD.
void BuildResultScreen(Transform* winPanelFinal) {
  GameObject& screen =
      Panel("winPanel", winPanelFinal, {0.0f, -40.0f}, {760.0f, 300.0f}, widgets::kCardColor);
  Transform* s = &screen.transform();
  auto& result = screen.AddComponent<GameOverScrn>();
  result.winPanel = RefTo(screen);
  result.missionsCompleted = 3;
  // Pointers to the numbered fields let one loop fill them all: round 0 sets mission1, cash1 and
  // xp1. A fourth line would need an entry in each array as well as a higher loop limit.
  Ref<ui::Text>* missionLines[] = {&result.mission1, &result.mission2, &result.mission3};
  Ref<ui::Text>* cashLines[] = {&result.cash1, &result.cash2, &result.cash3};
  Ref<ui::Text>* xpLines[] = {&result.xp1, &result.xp2, &result.xp3};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    // Lines stand at y = 100, 50 and 0. The totals below, at y = -60, reuse the x of the cash and
    // xp columns so that the figures line up.
    const float y = 100.0f - 50.0f * static_cast<float>(i);
    *missionLines[i] = RefTo(Label("mission" + n, s, {-150.0f, y}, {420.0f, 40.0f}, "", 22));
    *cashLines[i] = RefTo(Label("cash" + n, s, {130.0f, y}, {110.0f, 40.0f}, "0", 22));
    *xpLines[i] = RefTo(Label("xp" + n, s, {260.0f, y}, {110.0f, 40.0f}, "0", 22));
  }
  result.cashPoints = RefTo(Label("cashPoints", s, {130.0f, -60.0f}, {110.0f, 40.0f}, "0", 26));
  result.xpPoints = RefTo(Label("xpPoints", s, {260.0f, -60.0f}, {110.0f, 40.0f}, "0", 26));
  result.label = RefTo(
      Label("label", s, {-150.0f, -60.0f}, {420.0f, 40.0f}, "Watch a video to double it", 20).gameObject());
  result.skipButt =
      RefTo(ButtonTo("skipButt", s, {-120.0f, -120.0f}, {200.0f, 50.0f}, result, "OnSkip", "SKIP"));
  GameObject& watch = Panel("watchVid", s, {120.0f, -120.0f}, {200.0f, 50.0f}, kAccentColor);
  auto& watchText = watch.AddComponent<ui::Text>();
  watchText.text = "DOUBLE - VIDEO";
  watchText.fontSize = 20;
  watchText.color = {0.1f, 0.1f, 0.1f, 1.0f};
  result.watchVid = RefTo(watch);
  // Starts hidden because it shares its row with the skip and video boxes. It covers x from -120
  // to 120, while they reach from -220 to -20 and from 20 to 220, so it would overlap both.
  result.continueMissions = RefTo(ButtonTo("continueMissions", s, {0.0f, -120.0f}, {240.0f, 50.0f}, result,
                                           "OnContinue", "CONTINUE", false));
  ButtonTo("closeResultButton", s, {350.0f, 115.0f}, {50.0f, 50.0f}, result, "OnClose", "X");
}

void BuildWinPanel(GamePlay_Controller& c, Transform* hud) {
  // Opaque: the HUD's texts would run into the result's.
  GameObject& win = FullScreen("winPanelFinal", hud, kPanelColor, false);
  Transform* w = &win.transform();
  Label("winTitle", w, {0.0f, 280.0f}, {600.0f, 60.0f}, "MISSION COMPLETE", 44);
  Label("cashIcon", w, {-200.0f, 200.0f}, {120.0f, 40.0f}, "CASH", 24);
  c.cashCount = RefTo(Label("cashCount", w, {-80.0f, 200.0f}, {120.0f, 40.0f}, "0", 28));
  Label("goldIcon", w, {80.0f, 200.0f}, {120.0f, 40.0f}, "GOLD", 24);
  c.goldCount = RefTo(Label("goldCount", w, {200.0f, 200.0f}, {120.0f, 40.0f}, "0", 28));
  // The result screen is built active but sits inside the win panel, so it appears only when that
  // does.
  BuildResultScreen(w);
  ButtonTo("nextButton", w, {300.0f, -280.0f}, {240.0f, 70.0f}, c, "OnNext", "NEXT");
  ButtonTo("winRestartButton", w, {0.0f, -280.0f}, {240.0f, 70.0f}, c, "OnRestart", "RESTART");
  ButtonTo("winMenuButton", w, {-300.0f, -280.0f}, {240.0f, 70.0f}, c, "OnMainMenu", "MAIN MENU");
  c.winTuto = RefTo(Panel("winTuto", w, {420.0f, -180.0f}, {300.0f, 100.0f}, kHintColor));

  // The rate-us box comes up with every win panel until the player answers it.
  GameObject& rate = Panel("rateUsPanel", w, {480.0f, 215.0f}, {300.0f, 180.0f}, widgets::kCardColor);
  Transform* r = &rate.transform();
  Label("rateTitle", r, {0.0f, 62.0f}, {280.0f, 40.0f}, "ENJOYING THE GAME?", 22);
  // Entry i is the handler of star i + 1, so the order matters: i = 2 builds starButton3 at x = 0
  // and binds it to OnStar3. The array must keep at least as many entries as the loop makes
  // buttons.
  constexpr std::string_view kStars[] = {"OnStar1", "OnStar2", "OnStar3", "OnStar4", "OnStar5"};
  for (int i = 0; i < 5; ++i)
    ButtonTo("starButton" + std::to_string(i + 1), r, {-112.0f + 56.0f * static_cast<float>(i), 12.0f},
             {48.0f, 48.0f}, c, kStars[i], "*");
  ButtonTo("rateButton", r, {0.0f, -52.0f}, {160.0f, 48.0f}, c, "OnRate", "RATE");
  // Laid exactly over the rate button: same centre, but 280 x 56 against 160 x 48. It has to be
  // created after that button to be drawn on top of it, and it stays hidden until it is switched
  // on.
  GameObject& thanks = Panel("thanks", r, {0.0f, -52.0f}, {280.0f, 56.0f}, kAccentColor, false);
  Label("thanksText", &thanks.transform(), {-50.0f, 0.0f}, {170.0f, 44.0f}, "THANK YOU!", 22);
  ButtonTo("thanksButton", &thanks.transform(), {90.0f, 0.0f}, {80.0f, 44.0f}, c, "OnThanks", "OK");
  c.rateUsPanel = RefTo(rate);
  c.thanks = RefTo(thanks);
  c.winPanelFinal = RefTo(win);
}

// An alpha of 0.8 lets the scene show through, unlike the win panel, which has to be opaque.
void BuildLoseLabel(GamePlay_Controller& c, Transform* hud) {
  GameObject& lose = FullScreen("loseLabel", hud, {0.35f, 0.05f, 0.05f, 0.8f}, false);
  Transform* l = &lose.transform();
  Label("loseTitle", l, {0.0f, 200.0f}, {600.0f, 60.0f}, "YOU DIED", 44);
  ButtonTo("reviveButton", l, {0.0f, 60.0f}, {300.0f, 70.0f}, c, "OnRevive", "REVIVE");
  ButtonTo("loseRestartButton", l, {0.0f, -40.0f}, {300.0f, 70.0f}, c, "OnRestart", "RESTART");
  ButtonTo("loseMenuButton", l, {0.0f, -140.0f}, {300.0f, 70.0f}, c, "OnMainMenu", "MAIN MENU");
  c.loseLabel = RefTo(lose);
  c.loseTuto = RefTo(Panel("loseTuto", l, {400.0f, 60.0f}, {300.0f, 100.0f}, kHintColor));
}

// Returns the HUD object and hands its controller out through the parameter, because BuildGameplay
// still has to fill the controller's world fields once the interiors, starts and enemies exist.
GameObject& BuildHud(GamePlay_Controller*& controllerOut) {
  GameObject& hud = GameObject::Create("GameUI");
  hud.tag = "GameUI";
  auto& canvas = hud.AddComponent<ui::RectTransform>();
  canvas.anchorMin = {0.0f, 0.0f};
  canvas.anchorMax = {1.0f, 1.0f};
  // Positions below are measured from the centre of this 1280 x 720 area, so the edges lie at x =
  // 640 and y = 360 either way. The pause button at (590, 320), 70 x 60 in size, ends at 625 and
  // 350, just inside the corner.
  canvas.sizeDelta = {1280.0f, 720.0f};
  hud.AddComponent<ui::CanvasScaler>();
  hud.AddComponent<SelfAdaption>();
  auto& c = hud.AddComponent<GamePlay_Controller>();
  controllerOut = &c;
  Transform* h = &hud.transform();

  // Play layer.
  c.gamePlayTuto = RefTo(FullScreen("gamePlayTuto", h, {0.0f, 0.0f, 0.0f, 0.0f}, true));
  // The tutorial's pause stands exactly on the HUD's own.
  ButtonTo("tutoPauseButton", &c.gamePlayTuto->transform(), {590.0f, 320.0f}, {70.0f, 60.0f}, c, "OnPauseOut",
           "II");
  // In the corner, clear of the instruction button under it and of the objective beside it.
  c.miniMap =
      RefTo(Panel("miniMap", h, {-550.0f, 270.0f}, {160.0f, 160.0f}, {0.1f, 0.2f, 0.1f, 0.8f}, false));
  c.miaozhun = RefTo(Panel("miaozhun", h, {0.0f, 0.0f}, {64.0f, 64.0f}, {1.0f, 0.2f, 0.2f, 0.8f}, false));
  c.enemiesCount = RefTo(Label("enemiesCount", h, {0.0f, 320.0f}, {240.0f, 40.0f}, "0 / 0", 28));
  // The text goes on before CountDown, so it is already there when that component is added.
  GameObject& timer = Ui("timer", h, {0.0f, 280.0f}, {160.0f, 40.0f});
  timer.AddComponent<ui::Text>().fontSize = 28;
  timer.AddComponent<CountDown>();
  GameObject& bar = Panel("healthBar", h, {-420.0f, -320.0f}, {300.0f, 24.0f}, {0.8f, 0.1f, 0.1f, 1.0f});
  c.healthBar = Ref<ui::Image>(bar.GetComponent<ui::Image>());
  c.hpText = RefTo(Label("hpText", h, {-420.0f, -290.0f}, {200.0f, 30.0f}, "100/100", 22));
  ButtonTo("pauseButton", h, {590.0f, 320.0f}, {70.0f, 60.0f}, c, "OnPause", "||");
  BuildQuickToggles(c, h);
  // Unlike the buttons around it, this is a plain panel with no handler name. The controller gets
  // the object, and the field must be set before the next line adds the caption through it.
  c.fireButton = RefTo(Panel("fireButton", h, {520.0f, -220.0f}, {150.0f, 150.0f}, {0.8f, 0.2f, 0.1f, 0.9f}));
  auto& fireText = c.fireButton->AddComponent<ui::Text>();
  fireText.text = "FIRE";
  fireText.fontSize = 26;
  // A second pair for the same setting: these call the same OnFireOff and OnFireOn as the auto
  // fire buttons of the quick toggles. A change to either handler affects both pairs.
  c.fireMode = RefTo(ButtonTo("fireMode", h, {230.0f, -300.0f}, {120.0f, 50.0f}, c, "OnFireOff", "AUTO"));
  c.fireMode1 = RefTo(ButtonTo("fireMode1", h, {230.0f, -300.0f}, {120.0f, 50.0f}, c, "OnFireOn", "MANUAL"));
  GameObject& grenadeButton =
      ButtonTo("grenadeButton", h, {520.0f, -10.0f}, {90.0f, 90.0f}, c, "OnGrenade", "G");
  // The count is a child of its button and moves with it. The offset of (30, -30) puts it over the
  // lower right corner of the 90 x 90 square. The injection count below follows the same layout.
  c.grenadeText =
      RefTo(Label("grenadeText", &grenadeButton.transform(), {30.0f, -30.0f}, {40.0f, 30.0f}, "0", 20));
  GameObject& injectionButton =
      ButtonTo("injectionButton", h, {410.0f, -10.0f}, {90.0f, 90.0f}, c, "OnInjection", "+");
  c.injectionText =
      RefTo(Label("injectionText", &injectionButton.transform(), {30.0f, -30.0f}, {40.0f, 30.0f}, "0", 20));

  // A rect of zero size, there only to carry the music source. A spatial blend of zero makes the
  // sound plain 2D, equally loud wherever the camera is.
  GameObject& music = Ui("bgMusic", h, {0.0f, 0.0f}, {0.0f, 0.0f});
  auto& source = music.AddComponent<media::AudioSource>();
  source.clip = Ref<media::AudioClip>(&media::AudioClip::Get("bgMusic"));
  source.loop = true;
  source.playOnAwake = true;
  source.spatialBlend = 0.0f;
  c.bgMusic = Ref<media::AudioSource>(&source);

  // Overlays, in drawing order.
  c.winLabel =
      RefTo(Label("winLabel", h, {0.0f, 120.0f}, {700.0f, 90.0f}, "LEVEL CLEARED", 56, false).gameObject());
  // Later siblings are drawn over earlier ones, so the setting panel has to follow the pause panel
  // it opens over, and the loading screen comes last to cover everything else in the HUD.
  BuildLoseLabel(c, h);
  BuildPausePanel(c, h);
  BuildSettingPanel(c, h);
  BuildWinPanel(c, h);
  GameObject& loading = FullScreen("loadingScreen", h, {0.0f, 0.0f, 0.0f, 1.0f}, false);
  Label("loadingText", &loading.transform(), {0.0f, 0.0f}, {400.0f, 60.0f}, "LOADING...", 36);
  c.loadingScreen = RefTo(loading);
  return hud;
}

// ---------------------------------------------------------------- scene

GameObject& BuildPlayer(GameObject*& cameraOut) {
  // The capsule is 2 high and centred at y = 1, so its lower end touches the floor at y = 0.
  GameObject& player = Solid("Player", nullptr, media::PrimitiveShape::Capsule, {0.0f, 1.0f, 0.0f},
                             {1.0f, 1.0f, 1.0f}, {0.2f, 0.3f, 0.8f, 1.0f});
  player.tag = "Player";
  player.layer = kPlayerLayer;
  player.AddComponent<platform::fps::PlayerController>();
  player.AddComponent<platform::fps::InputBridge>();
  // The rig is built on the player and gives back its camera object, which then receives the view
  // effects and a 2D sound source.
  GameObject& camera = BuildLookRig(player);
  camera.AddComponent<platform::fps::ColorGrading>();
  // Layer distances only: the level controller owns this camera's far distance (pause, win, lose).
  camera.AddComponent<CameraCulling>();
  camera.AddComponent<media::AudioSource>().spatialBlend = 0.0f;
  cameraOut = &camera;
  return player;
}

// Builds in an order the steps depend on: player and camera, the parts that need only those, the
// HUD with its controller, the world objects wired into that controller, and last the parts that
// need all of it.
void BuildGameplay() {
  enemyCounter = 0;
  GameObject* camera = nullptr;
  GameObject& player = BuildPlayer(camera);
  GameplayAnchors anchors;
  anchors.player = &player;
  anchors.mainCamera = camera;
  // In this phase the HUD and interior anchors are not filled in yet, so a part registered for
  // Body can rely only on the player and the main camera.
  BuildGameplayParts(anchors, GameplayPhase::Body);
  // Stays null until BuildHud sets it, so anything that fills controller fields has to come after
  // that call.
  GamePlay_Controller* c = nullptr;
  GameObject& hud = BuildHud(c);

  GameObject& settings = GameObject::Create("DisplaySettings");
  settings.AddComponent<GeneralController>();
  auto& graphics = settings.AddComponent<GraphicsController>();
  auto& original = media::Material::Create("Standard", "Interior");
  auto& optimized = media::Material::Create("Mobile/Diffuse", "InteriorMobile");
  // Both lists get one entry at the same index, so the two versions of the interior material stay
  // paired.
  graphics.originalMat.emplace_back(&original);
  graphics.optimizedMat.emplace_back(&optimized);

  const Interior first = BuildInterior("Static_Interior1", "Props_Inter_Normal", "Particles_Inter_Normal",
                                       {0.45f, 0.45f, 0.5f, 1.0f}, 0.0f);
  // Both variants are built at offset 0 and fill the same space, so their floors and walls would
  // coincide if both were switched on together.
  const Interior second = BuildInterior("Static_Interior2", "Props_Inter_High", "Particles_Inter_High",
                                        {0.5f, 0.42f, 0.35f, 1.0f}, 0.0f);
  c->Static_Interior1 = RefTo(*first.statics);
  c->Props_Inter_Normal = RefTo(*first.props);
  c->Particles_Inter_Normal = RefTo(*first.particles);
  c->Static_Interior2 = RefTo(*second.statics);
  c->Props_Inter_High = RefTo(*second.props);
  c->Particles_Inter_High = RefTo(*second.particles);

  c->playerSpawn1 = PlayerStarts("playerSpawn1", {0.0f, 0.0f, -5.0f});
  c->playerSpawn2 = PlayerStarts("playerSpawn2", {0.0f, 0.0f, -8.0f});
  // The order of the four enemy lists decides the names. The first table adds up to 19 enemies, so
  // this list takes EnemyDamage1 to EnemyDamage19 and staticEnemies2 begins at 20.
  c->staticEnemies1 = EnemyGroups("staticEnemies1", {0.0f, 0.0f, 0.0f}, kFixedGroups,
                                  [](int k) { return kFixedGroupSize1[k]; });
  c->staticEnemies2 = EnemyGroups("staticEnemies2", {0.0f, 0.0f, 0.0f}, kFixedGroups,
                                  [](int k) { return kFixedGroupSize2[k]; });
  c->enemiesSpawn1 =
      EnemyGroups("enemiesSpawn1", {0.0f, 0.0f, 0.0f}, kMissionGroups, [](int k) { return k + 4; });
  // Sizes run from 4 to 10, which makes 49 enemies in each mission list. With 40 fixed ones and 49
  // in enemiesSpawn1 before it, this list is numbered 90 to 138.
  c->enemiesSpawn2 =
      EnemyGroups("enemiesSpawn2", {0.0f, 0.0f, 0.0f}, kMissionGroups, [](int k) { return k + 4; });

  // The interior anchors point at the props roots, so whatever a part hangs under one of them is
  // switched together with that variant's props.
  anchors.hud = &hud;
  anchors.interior1 = first.props;
  anchors.interior2 = second.props;
  // Runs last, so parts of this phase find all five anchors set and the controller's lists already
  // filled.
  BuildGameplayParts(anchors, GameplayPhase::World);
}

// Constructed during static initialisation, before main uses the scenes. It only hands over the
// builder under index 1, so no object is created at this point by the code above.
const engine::SceneRegistration registration{1, "Gameplay", BuildGameplay};

}  // namespace
}  // namespace gz::scenes
