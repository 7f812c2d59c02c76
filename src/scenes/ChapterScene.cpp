// Scene 2, the chapter-layout level scene: three chapters laid over one another (only the level's
// one is switched on), five player starts and the blocking objects of each, the enemies' spawners
// that wake one frame after the start, the player with the weapon rig, and the chapter HUD with its
// touch controls and its pause, sensitivity, win and rate-us panels, all driven by GameController.
#include <string>
#include <string_view>
#include <vector>

#include "effects/CameraCulling.h"
#include "effects/ImprovisedOcclusionCulling.h"
#include "level/CountDown.h"
#include "level/GameController.h"
#include "level/SelfAdaption.h"
#include "platform/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/PlayerController.h"
#include "platform/media/Assets.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameplayEnemies.h"
#include "scenes/GameplayWeapons.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneParts.h"
#include "scenes/Widgets.h"
#include "world/EnemiesSpawn.h"
#include "world/SoldiersSpawn.h"

namespace gz::scenes {
namespace {
using widgets::ButtonTo;
using widgets::FullScreen;
using widgets::kButtonColor;
using widgets::kControlColor;
using widgets::kHudPanelColor;
using widgets::Label;
using widgets::Panel;
using widgets::Ui;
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
// Each chapter's start list in the controller gets exactly this many entries. BuildChapter sets
// them 12 units apart from x = -24, so five reach x = 24; with walls at x = ±40 a sixth would
// still fit at 36, a seventh would not.
constexpr int kStartsPerChapter = 5;
constexpr int kZombieSpawners = 28;  // one more than the largest kill target
constexpr Color kStarColor{0.95f, 0.8f, 0.2f, 1.0f};
constexpr Color kBlockColor{0.6f, 0.5f, 0.1f, 1.0f};

// ---------------------------------------------------------------- user interface

ui::Slider& SliderNamed(std::string_view name, Transform* parent, Vector2 position) {
  // The slider component sits on the panel's own object, so hiding or moving the bar takes the
  // slider with it. The component is returned, not the object, because the controller's fields
  // hold sliders.
  GameObject& bar = Panel(name, parent, position, {500.0f, 30.0f}, kButtonColor);
  return bar.AddComponent<ui::Slider>();
}

// ---------------------------------------------------------------- world

GameObject& Solid(std::string_view name, Transform* parent, Vector3 position, Vector3 scale, Color color,
                  bool active = true) {
  GameObject& g = GameObject::Create(name, parent);
  g.transform().localPosition = position;
  g.transform().localScale = scale;
  auto& mesh = g.AddComponent<media::MeshRenderer>();
  mesh.shape = media::PrimitiveShape::Cube;
  mesh.color = color;
  g.AddComponent<physics::BoxCollider>();
  // Switched last, when the mesh and the collider are in place. An inactive solid neither shows
  // nor blocks the way until something switches it on.
  g.SetActive(active);
  return g;
}

// A start is a flat green disc that the player can stand in: its box is a trigger, so it would not
// push a body away even if the marker were switched on. It is made inactive and serves mainly as a
// place to read a position from.
GameObject& Marker(std::string_view name, Transform* parent, Vector3 position) {
  GameObject& g = GameObject::Create(name, parent);
  g.transform().localPosition = position;
  g.transform().localScale = {1.0f, 0.05f, 1.0f};
  auto& mesh = g.AddComponent<media::MeshRenderer>();
  mesh.shape = media::PrimitiveShape::Cylinder;
  mesh.color = {0.2f, 0.8f, 0.3f, 1.0f};
  auto& box = g.AddComponent<physics::BoxCollider>();
  box.isTrigger = true;
  g.SetActive(false);
  return g;
}

// What sets one chapter apart from the others. The names are views, not copies, so they must
// outlive the build; the callers pass string literals. The block names pair by index with the
// references given to BuildChapter, so there must be at least as many names as references.
struct Chapter {
  std::string_view name;
  Color ground;
  std::vector<std::string_view> blocks;
};

// A chapter: its own ground and walls, five starts along its near end, and its blocking objects
// across the hall, each closing a different way on.
GameObject& BuildChapter(const Chapter& chapter, std::vector<Ref<GameObject>>& starts,
                         std::vector<Ref<GameObject>*> blocks, std::string_view startName) {
  // The root is left at the origin and each chapter uses the same coordinates, so the three lie
  // exactly over one another and no two should be active together.
  GameObject& root = GameObject::Create(chapter.name);
  Transform* r = &root.transform();
  // The ground's centre is half its thickness below zero, which puts its top at y = 0. It runs
  // from z = -15 to z = 95 (40 ± 55), so the starts at z = -5 have 10 units of floor behind them.
  // The walls stand on it, from y = 0 to y = 6.
  Solid("Ground", r, {0.0f, -0.5f, 40.0f}, {80.0f, 1.0f, 110.0f}, chapter.ground);
  Solid("WallLeft", r, {-40.0f, 3.0f, 40.0f}, {1.0f, 6.0f, 110.0f}, chapter.ground);
  Solid("WallRight", r, {40.0f, 3.0f, 40.0f}, {1.0f, 6.0f, 110.0f}, chapter.ground);
  // Starts are appended in order, so entry i of the list is the marker whose name ends in i + 1,
  // at x = -24, -12, 0, 12 and 24. The list is not cleared here and must come in empty.
  for (int i = 0; i < kStartsPerChapter; ++i)
    starts.emplace_back(&Marker(std::string(startName) + "_" + std::to_string(i + 1), r,
                                {-24.0f + 12.0f * static_cast<float>(i), 0.0f, -5.0f}));
  // Writes each new block through the pointer into the controller's own field. The blocks are 10
  // wide and 15 apart, which leaves gaps of 5: the first spans x = -35 to -25, a fifth x = 25 to
  // 35. They start inactive, so a block closes its way only when both it and its chapter are
  // switched on.
  for (std::size_t i = 0; i < blocks.size(); ++i)
    *blocks[i] =
        Ref<GameObject>(&Solid(chapter.blocks[i], r, {-30.0f + 15.0f * static_cast<float>(i), 1.5f, 70.0f},
                               {10.0f, 3.0f, 1.0f}, kBlockColor, false));
  root.SetActive(false);
  return root;
}

// Enemies wake one frame after the level starts, spread over the middle of the hall, which every
// chapter shares: a zombie per spawner and a soldier that comes back while the level runs.
GameObject& BuildSpawner() {
  GameObject& templates = GameObject::Create("EnemyTemplates");
  // Switched off before the bodies are built under it, so the originals never take part in the
  // level. The spawners point at them, so this object must live as long as a spawner may still
  // copy one. It is kept apart from the spawner root, so waking the spawners does not wake the
  // originals.
  templates.SetActive(false);
  GameObject& zombie = BuildEnemy(EnemyKind::Zombie, "barrelTemplate", &templates.transform(), Vector3(0.0f));
  GameObject& soldier =
      BuildEnemy(EnemyKind::Soldier, "soldiersTemplate", &templates.transform(), Vector3(0.0f));

  GameObject& root = GameObject::Create("spawner");
  // Half a turn about the vertical axis: the spawners look down the hall towards negative z, where
  // the starts are.
  const engine::Quaternion facingStarts = engine::math::Euler({0.0f, 180.0f, 0.0f});
  for (int i = 0; i < kZombieSpawners; ++i) {
    GameObject& s = GameObject::Create("EnemiesSpawn" + std::to_string(i + 1), &root.transform());
    // Rows of eight, 8 units apart both ways, with i / 8 as a whole-number division giving the
    // row. Spawner 11 (i = 10) gets x = -28 + 16 = -12 and z = 25 + 8 = 33. The 28 spawners fill
    // three rows and half of a fourth, ending at x = -4, z = 49, well short of the blocks at z =
    // 70.
    s.transform().localPosition = {-28.0f + 8.0f * static_cast<float>(i % 8), 1.0f,
                                   25.0f + 8.0f * static_cast<float>(i / 8)};
    s.transform().localRotation = facingStarts;
    s.AddComponent<EnemiesSpawn>().barrelTemplate = &zombie;
  }
  GameObject& soldiers = GameObject::Create("SoldiersSpawn1", &root.transform());
  soldiers.transform().localPosition = {0.0f, 1.0f, 60.0f};
  soldiers.transform().localRotation = facingStarts;
  soldiers.AddComponent<SoldiersSpawn>().soldiersTemplate = &soldier;
  // Off until the controller switches it on through its spawner field, which starts the whole set
  // together.
  root.SetActive(false);
  return root;
}

// The camera has to come out of BuildLookRig before the culling, the sound and the weapon rig can
// be put on it, so the order of the calls matters.
GameObject& BuildPlayer() {
  GameObject& player = GameObject::Create("Player");
  player.tag = "Player";
  player.layer = kPlayerLayer;
  // The same spot as the third start of each chapter. With a capsule 2 high, a centre at y = 1
  // puts its foot on the ground's top at y = 0.
  player.transform().localPosition = {0.0f, 1.0f, -5.0f};
  auto& mesh = player.AddComponent<media::MeshRenderer>();
  mesh.shape = media::PrimitiveShape::Capsule;
  mesh.color = {0.2f, 0.3f, 0.8f, 1.0f};
  auto& capsule = player.AddComponent<physics::CapsuleCollider>();
  capsule.radius = 0.5f;
  capsule.height = 2.0f;
  player.AddComponent<platform::fps::PlayerController>();
  player.AddComponent<platform::fps::InputBridge>();
  GameObject& camera = BuildLookRig(player);
  // The chapters are open maps: the far distance follows the longest sight line.
  camera.AddComponent<ImprovisedOcclusionCulling>();
  camera.AddComponent<CameraCulling>();
  camera.AddComponent<media::AudioSource>().spatialBlend = 0.0f;
  // The weapon package the HUD's fire, zoom, reload, weapon and grenade buttons work.
  BuildWeaponRig(camera, player);
  return player;
}

// ---------------------------------------------------------------- HUD

void BuildPlayLayer(GameController& c, Transform* hud) {
  // The clock sits beside the play layer, not in it: hiding the layer (pause, its cross, the win
  // panel) must not stop the level's time, which only the time scale holds.
  GameObject& timer = Ui("timer", hud, {0.0f, 280.0f}, {160.0f, 40.0f});
  auto& clock = timer.AddComponent<CountDown>();
  clock.text = &timer.AddComponent<ui::Text>();
  GameObject& play = Ui("InGameUI", hud, {0.0f, 0.0f}, {1280.0f, 720.0f});
  Transform* p = &play.transform();
  c.InGameUI = Ref<GameObject>(&play);
  c.numberEnemies = &Label("numberEnemies", p, {0.0f, 320.0f}, {240.0f, 40.0f}, "0 / 0", 28);
  ButtonTo("pauseButton", p, {590.0f, 320.0f}, {70.0f, 60.0f}, c, "OnPause", "||");
  ButtonTo("sensButton", p, {500.0f, 320.0f}, {70.0f, 60.0f}, c, "OnSensClick", "S");
  // The two fire buttons share one place and size, so they are alternatives: with both active, one
  // would cover the other. Their handlers differ, but below both are tied to the same "Fire"
  // input.
  c.burstFire = &ButtonTo("burstFire", p, {520.0f, -220.0f}, {150.0f, 150.0f}, c, "OnFire", "BURST");
  c.simpleFire = &ButtonTo("simpleFire", p, {520.0f, -220.0f}, {150.0f, 150.0f}, c, "fireSimple", "FIRE");
  c.bulleteCount = &Label("bulleteCount", p, {520.0f, -110.0f}, {150.0f, 40.0f}, "30", 22).gameObject();
  c.gernader = &ButtonTo("gernader", p, {400.0f, -40.0f}, {90.0f, 90.0f}, c, "OnGernade", "G");
  // Two fields, differing only in spelling, reach this counter: gernadeCount holds the object, to
  // show or hide it, and grenadeCount the text on it.
  c.gernadeCount = &Ui("gernadeCount", p, {430.0f, -70.0f}, {40.0f, 30.0f});
  c.grenadeCount = &c.gernadeCount->AddComponent<ui::Text>();
  c.sit = &ButtonTo("sit", p, {400.0f, -300.0f}, {90.0f, 60.0f}, c, "OnCrouch", "SIT");
  c.reloader = &ButtonTo("reloader", p, {300.0f, -300.0f}, {90.0f, 60.0f}, c, "OnReload", "R");
  c.zoom = &ButtonTo("zoom", p, {300.0f, -200.0f}, {90.0f, 60.0f}, c, "OnView", "ZOOM");
  c.gunChange = &ButtonTo("gunChange", p, {300.0f, -100.0f}, {90.0f, 60.0f}, c, "OnGunView", "GUN");
  GameObject& heal = ButtonTo("healthButton", p, {-520.0f, -40.0f}, {90.0f, 90.0f}, c, "OnHealth", "+");
  c.healthCount = &Label("healthCount", &heal.transform(), {30.0f, -30.0f}, {40.0f, 30.0f}, "0", 20);
  // Fully transparent, so it catches touches without being seen. The handler is given by name, as
  // on the buttons, so renaming the controller's method would not raise a compile error here.
  GameObject& trackpad = Panel("trackpad", p, {320.0f, 0.0f}, {300.0f, 300.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
  auto& touch = trackpad.AddComponent<ui::Button>();
  touch.target = Ref<engine::Component>(&c);
  touch.handler = "OnPointerDown";
  GameObject& joystick = Panel("joystick", p, {-480.0f, -220.0f}, {200.0f, 200.0f}, kControlColor);
  BuildCrosshair(play);

  // A finger holds the player package's input as well as tapping the controller's buttons; the
  // first-aid button has no such input, its tap is all.
  using Kind = platform::fps::TouchControl::Kind;
  // These calls read the controller's references, so they must follow the lines that fill them.
  Touch(&trackpad, Kind::LookArea);
  Touch(&joystick, Kind::MoveStick);
  Touch(c.burstFire.Get(), Kind::Button, "Fire");
  Touch(c.simpleFire.Get(), Kind::Button, "Fire");
  Touch(c.zoom.Get(), Kind::Button, "Zoom");
  Touch(c.reloader.Get(), Kind::Button, "Reload");
  Touch(c.gunChange.Get(), Kind::Button, "Select Next Weapon");
  Touch(c.gernader.Get(), Kind::Button, "Throw Grenade");
}

// Each panel hangs from the HUD root, not from the play layer, so it can show while that layer is
// hidden. Later ones lie above earlier ones, so the order of making is also the stacking order.
void BuildPanels(GameController& c, Transform* hud) {
  GameObject& pause = FullScreen("pausePanell", hud, kHudPanelColor, false);
  Transform* ps = &pause.transform();
  c.pausePanell = &pause;
  Label("pauseTitle", ps, {0.0f, 220.0f}, {400.0f, 60.0f}, "PAUSED", 40);
  ButtonTo("resumeButton", ps, {0.0f, 80.0f}, {300.0f, 70.0f}, c, "OnPauseResume", "RESUME");
  ButtonTo("restartButton", ps, {0.0f, -10.0f}, {300.0f, 70.0f}, c, "OnPauseRestart", "RESTART");
  ButtonTo("quitButton", ps, {0.0f, -100.0f}, {300.0f, 70.0f}, c, "OnPauseQuit", "MAIN MENU");
  ButtonTo("crossButton", ps, {350.0f, 250.0f}, {60.0f, 60.0f}, c, "OnPauseCross", "X");
  c.webPause = &Panel("webPause", hud, {0.0f, -250.0f}, {600.0f, 100.0f}, kHudPanelColor, false);

  GameObject& sens = FullScreen("sensPanel", hud, kHudPanelColor, false);
  c.sensPanel = &sens;
  Label("sensTitle", &sens.transform(), {0.0f, 200.0f}, {500.0f, 50.0f}, "LOOK SENSITIVITY", 32);
  c.mouseSens = &SliderNamed("mouseSens", &sens.transform(), {0.0f, 60.0f});
  c.mouseSens1 = &SliderNamed("mouseSens1", &sens.transform(), {0.0f, -20.0f});
  ButtonTo("continueButton", &sens.transform(), {0.0f, -150.0f}, {260.0f, 70.0f}, c, "OnContinue",
           "CONTINUE");

  c.tapStart =
      &ButtonTo("tapStart", hud, {0.0f, -250.0f}, {400.0f, 80.0f}, c, "TapClick", "TAP TO START", false);

  // Opaque: the clock and the start button beneath would run into its texts.
  GameObject& win = FullScreen("winPanel", hud, widgets::kPanelColor, false);
  Transform* w = &win.transform();
  c.winPanel = &win;
  Label("winTitle", w, {0.0f, 280.0f}, {600.0f, 60.0f}, "MISSION COMPLETE", 44);
  constexpr std::string_view kStars[] = {"star1", "star2", "star3"};
  // Pointers to the controller's fields let one loop fill all six. The three arrays go by the same
  // index, so a fourth star needs an entry in each, new fields and a higher loop bound. Stars
  // stand at x = -150, 0 and 150; mission lines go down from y = 60 through 10 to -40, above the
  // cash row at -110.
  Ref<GameObject>* stars[] = {&c.star1, &c.star2, &c.star3};
  Ref<ui::Text>* missions[] = {&c.mission1, &c.mission2, &c.mission3};
  for (int i = 0; i < 3; ++i) {
    const float x = -150.0f + 150.0f * static_cast<float>(i);
    *stars[i] = &Panel(kStars[i], w, {x, 180.0f}, {100.0f, 100.0f}, kStarColor, false);
    *missions[i] = &Label("mission" + std::to_string(i + 1), w, {0.0f, 60.0f - 50.0f * static_cast<float>(i)},
                          {520.0f, 40.0f}, "", 24);
  }
  Label("cashIcon", w, {-200.0f, -110.0f}, {120.0f, 40.0f}, "CASH", 24);
  c.cash = &Label("cash", w, {-80.0f, -110.0f}, {120.0f, 40.0f}, "0", 28);
  Label("goldIcon", w, {80.0f, -110.0f}, {120.0f, 40.0f}, "GOLD", 24);
  c.gold = &Label("gold", w, {200.0f, -110.0f}, {120.0f, 40.0f}, "0", 28);
  ButtonTo("nextButton", w, {200.0f, -260.0f}, {240.0f, 70.0f}, c, "OnWinNext", "NEXT");
  ButtonTo("winRestartButton", w, {-200.0f, -260.0f}, {240.0f, 70.0f}, c, "OnWinRestart", "RESTART");

  // Made after the win panel, so it lies over it. It covers y = -150 to 150 and leaves the win
  // panel's NEXT and RESTART buttons, whose tops are at -225, in reach.
  GameObject& rate = Panel("rateU", hud, {0.0f, 0.0f}, {600.0f, 300.0f}, kHudPanelColor, false);
  c.rateU = &rate;
  Label("rateTitle", &rate.transform(), {0.0f, 80.0f}, {560.0f, 60.0f}, "ENJOYING THE GAME?", 32);
  ButtonTo("rateButton", &rate.transform(), {-130.0f, -60.0f}, {220.0f, 70.0f}, c, "OnRate", "RATE");
  ButtonTo("laterButton", &rate.transform(), {130.0f, -60.0f}, {220.0f, 70.0f}, c, "Later", "LATER");

  c.loadingText =
      &Label("loadingText", hud, {0.0f, 0.0f}, {400.0f, 60.0f}, "LOADING...", 36, false).gameObject();
}

// The controller must exist before the HUD parts and the chapters are built, since buttons take it
// as their target and the builders write what they make into its fields. Nothing here chooses a
// chapter: all three, and the spawners, are left switched off.
void BuildChapters() {
  BuildPlayer();
  GameObject& hud = GameObject::Create("GameUI");
  hud.tag = "GameUI";
  auto& canvas = hud.AddComponent<ui::RectTransform>();
  canvas.anchorMin = {0.0f, 0.0f};
  canvas.anchorMax = {1.0f, 1.0f};
  // The HUD's positions are measured from the centre of this 1280 by 720 area, so x runs to ±640
  // and y to ±360. The pause button, at x = 590 and 70 wide, ends at 625, just inside.
  canvas.sizeDelta = {1280.0f, 720.0f};
  hud.AddComponent<ui::CanvasScaler>();
  // As the other canvases: a wide phone matches its height, so the HUD stays on the screen.
  hud.AddComponent<SelfAdaption>();
  auto& c = hud.AddComponent<GameController>();
  BuildPlayLayer(c, &hud.transform());
  BuildPanels(c, &hud.transform());

  c.day = &media::Material::Create("Skybox/Procedural", "day");
  c.night = &media::Material::Create("Skybox/Procedural", "night");
  // Names and references pair by position, "roadblock1" with c.roadblock1 and so on; swapping two
  // in only one list would make the controller switch the wrong block.
  c.chapter1 = &BuildChapter({"chapter1", {0.45f, 0.5f, 0.4f, 1.0f}, {"roadblock1", "roadblock2"}}, c.Player1,
                             {&c.roadblock1, &c.roadblock2}, "Player1");
  c.chapter2 = &BuildChapter(
      {"chapter2", {0.5f, 0.45f, 0.35f, 1.0f}, {"blockC2_1", "blockC2_2", "blockC2_3", "blockC2_4"}},
      c.Player2, {&c.blockC2_1, &c.blockC2_2, &c.blockC2_3, &c.blockC2_4}, "Player2");
  c.chapter3 = &BuildChapter(
      {"chapter3",
       {0.4f, 0.42f, 0.5f, 1.0f},
       {"blockC3_1", "blockC3_2", "blockC3_3", "blockC3_4", "blockC3_5"}},
      c.Player3, {&c.blockC3_1, &c.blockC3_2, &c.blockC3_3, &c.blockC3_4, &c.blockC3_5}, "Player3");
  c.spawner = &BuildSpawner();
}

// Everything above has internal linkage, so this object is the only way to reach the builder. Its
// constructor registers it under scene number 2 during static initialisation, before any scene can
// ask for it by that number.
const engine::SceneRegistration registration{2, "Chapters", BuildChapters};

}  // namespace
}  // namespace gz::scenes
