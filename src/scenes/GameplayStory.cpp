// The gameplay scene's objectives, dialogue and tutorial, and the small pieces of the level world
// the player picks up or follows: the dialogue box, banner and pop-ups on the object tagged
// "InGameUI", the tutorial's HUD controls and hints, fuel cans, supply crates, the starting point
// and its arrow, and the loot every enemy carries.
#include <string>
#include <string_view>
#include <utility>

#include "level/GamePlay_Controller.h"
#include "menu/PickUpReward.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/ai/HitLocationDamage.h"
#include "platform/engine/Engine.h"
#include "platform/fps/BreakableObject.h"
#include "platform/fps/TouchControl.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"
#include "scenes/Clips.h"
#include "scenes/SceneParts.h"
#include "scenes/Widgets.h"
#include "story/DialogueController.h"
#include "story/TextArray.h"
#include "story/TextArray1.h"
#include "story/TutorialController.h"
#include "world/FuelPick.h"
#include "world/ItemSpawner.h"
#include "world/NavigatingArrow.h"
#include "world/SelfDestroy.h"
#include "world/SuppliesPickUp.h"

namespace gz::scenes {
namespace {
using widgets::ButtonTo;
using widgets::kButtonColor;
using widgets::kControlColor;
using widgets::kHintColor;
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

constexpr Color kBannerColor{0.95f, 0.7f, 0.15f, 0.9f};

// ---------------------------------------------------------------- user interface

// A hint: a translucent panel with its text, hidden until the lesson shows it.
GameObject& Hint(std::string_view name, Transform* parent, Vector2 position, std::string_view text) {
  // Only the panel is hidden; its text stays active inside, so a single SetActive on the returned
  // object shows the complete hint.
  GameObject& g = Panel(name, parent, position, {360.0f, 90.0f}, kHintColor, false);
  Label(std::string(name) + "Text", &g.transform(), {0.0f, 0.0f}, {340.0f, 80.0f}, text, 22);
  return g;
}

// ---------------------------------------------------------------- dialogue

// A reward pop-up template: kept hidden; each copy shows for a second.
GameObject& PopUpTemplate(std::string_view name, Transform* parent, Vector2 position, std::string_view text) {
  ui::Text& label = Label(name, parent, position, {220.0f, 50.0f}, text, 30, false);
  label.color = kBannerColor;
  GameObject& g = label.gameObject();
  g.AddComponent<SelfDestroy>().m_time = 1.0f;
  // Each copy floats up over its second.
  auto& rise = g.AddComponent<media::Animation>();
  rise.clip = "PopUp";
  rise.playAutomatically = true;
  clips::From(clips::UiClip(g, "PopUp", "", true, {0.0f, 60.0f}, 1.0f), {0.0f, 0.0f});
  return g;
}

DialogueController& BuildDialogue(GameObject& hud) {
  GameObject& root = Ui("InGameUI", &hud.transform(), {0.0f, 0.0f}, {1280.0f, 720.0f});
  root.tag = "InGameUI";
  Transform* r = &root.transform();
  root.AddComponent<media::AudioSource>().spatialBlend = 0.0f;
  auto& d = root.AddComponent<DialogueController>();
  d.dialogueAlert = &media::AudioClip::Get("dialogueAlert");
  d.winSound = &media::AudioClip::Get("winSound");

  GameObject& box = Panel("dialogueBox", r, {0.0f, -200.0f}, {760.0f, 140.0f}, kHudPanelColor, false);
  d.dialogueBox = &box;
  d.dialogueAnim = &box.AddComponent<media::Animator>();
  clips::From(clips::UiClip(box, "DialogueIn", "dialogue", true, {0.0f, 0.0f}, 0.3f), {0.0f, -200.0f});
  d.message = &Label("message", &box.transform(), {0.0f, 0.0f}, {720.0f, 120.0f}, "", 26);

  // Beside the mini-map, left of the kill counter, and clear of the hints at the top of the view.
  ui::Text& objective = Label("objective", r, {-330.0f, 305.0f}, {280.0f, 64.0f}, "", 18);
  objective.SetEnabled(false);  // shown once the first dialogue box closes
  d.objective = &objective;
  d.star1Text = &Label("star1Text", r, {-330.0f, 249.0f}, {280.0f, 44.0f}, "", 18);
  d.star2Text = &Label("star2Text", r, {-330.0f, 203.0f}, {280.0f, 44.0f}, "", 18);

  GameObject& banner = Panel("objectiveComplete", r, {0.0f, 160.0f}, {620.0f, 90.0f}, kBannerColor, false);
  d.objectiveComplete = &banner;
  d.objectiveCompleteAnim = &banner.AddComponent<media::Animator>();
  clips::From(clips::UiClip(banner, "CompleteIn", "complete", true, {0.0f, 0.0f}, 0.3f), {0.0f, 260.0f});
  ui::Text& bannerText =
      Label("objectiveCText", &banner.transform(), {0.0f, 0.0f}, {600.0f, 80.0f}, "OBJECTIVE COMPLETE", 36);
  bannerText.SetEnabled(false);
  d.objectiveCText = &bannerText;

  // The level clock on the level controller's HUD is the waiting display the clearing hides.
  if (Transform* timer = hud.transform().Find("timer")) d.timeWait = &timer->gameObject();
  d.bombs = &Ui("bombs", r, {0.0f, 0.0f}, {0.0f, 0.0f});

  GameObject& panel = Panel("instructionPanel", r, {0.0f, 0.0f}, {800.0f, 300.0f}, kHudPanelColor, false);
  d.instructionPanel = &panel;
  d.instructionsText =
      &Label("instructionsText", &panel.transform(), {0.0f, 40.0f}, {760.0f, 160.0f}, "", 26);
  ButtonTo("nextInstructionButton", &panel.transform(), {-140.0f, -100.0f}, {220.0f, 60.0f}, d,
           "OnNextInstruction", "NEXT");
  GameObject& close =
      Panel("closeInstructionButton", &panel.transform(), {140.0f, -100.0f}, {220.0f, 60.0f}, kButtonColor);
  close.AddComponent<ui::Text>().text = "OK";
  auto& closeButton = close.AddComponent<ui::Button>();
  closeButton.target = engine::Ref<engine::Component>(&d);
  closeButton.handler = "OnCloseInstruction";
  ButtonTo("instructionButton", r, {-590.0f, 120.0f}, {70.0f, 60.0f}, d, "OnNextInstruction", "?");
  // The tap that begins the level lies on the in-play hint layer, which the pause, win and lose
  // screens hide, and leaves the screen once tapped.
  const auto* level = hud.GetComponent<GamePlay_Controller>();
  GameObject* layer = level ? level->gamePlayTuto.Get() : nullptr;
  GameObject& tap = ButtonTo("tapButton", layer ? &layer->transform() : r, {0.0f, -320.0f}, {320.0f, 50.0f},
                             d, "OnTap", "TAP TO BEGIN");
  d.tapAnimator = &tap.AddComponent<media::Animator>();
  clips::UiClip(tap, "TapOut", "begin", true, {0.0f, -200.0f}, 0.25f);

  d.xpTextAnim = &PopUpTemplate("xpTextAnim", r, {0.0f, 60.0f}, "+1 XP");
  d.cashAnimation = &PopUpTemplate("cashAnimation", r, {0.0f, 20.0f}, "+CASH");
  d.healthAnimation = &PopUpTemplate("healthAnimation", r, {0.0f, -20.0f}, "+HEALTH");
  d.bulletAnimation = &PopUpTemplate("bulletAnimation", r, {0.0f, -60.0f}, "+BULLETS");
  return d;
}

// ---------------------------------------------------------------- tutorial

void BuildTutorial(GameObject& hud) {
  Transform* h = &hud.transform();
  auto& t = hud.AddComponent<TutorialController>();
  auto* level = hud.GetComponent<GamePlay_Controller>();

  t.trackpad = &Panel("trackpad", h, {320.0f, 0.0f}, {640.0f, 720.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
  // The stick clear of the health line under it; the right-hand controls each in a place of its
  // own round the fire button, each named.
  t.joystick = &Panel("joystick", h, {-480.0f, -175.0f}, {200.0f, 200.0f}, kControlColor);
  t.aim = &Panel("aim", h, {370.0f, -110.0f}, {100.0f, 100.0f}, kControlColor);
  t.nextWeapon = &Panel("nextWeapon", h, {540.0f, 75.0f}, {90.0f, 60.0f}, kControlColor);
  t.reload = &Panel("reload", h, {360.0f, -300.0f}, {90.0f, 60.0f}, kControlColor, false);
  for (auto [control, caption] : {std::pair{t.aim.Get(), "ZOOM"}, std::pair{t.nextWeapon.Get(), "GUN"},
                                  std::pair{t.reload.Get(), "RELOAD"}}) {
    auto& text = control->AddComponent<ui::Text>();
    text.text = caption;
    text.fontSize = 18;
  }
  t.bulletCount =
      &Label("bulletCount", h, {520.0f, -330.0f}, {160.0f, 40.0f}, "30 / 120", 22, false).gameObject();
  if (level) {
    t.fire = level->fireButton;
    t.miniMap = level->miniMap;
    if (GamePlay_Controller* c = level; c->fireMode && c->fireMode1) {
      // The auto-fire toggle is the pair of fire-mode buttons, shown and hidden together.
      GameObject& toggle = Ui("autoButton", h, {0.0f, 0.0f}, {0.0f, 0.0f});
      c->fireMode->transform().SetParent(&toggle.transform());
      c->fireMode1->transform().SetParent(&toggle.transform());
      t.autoButton = &toggle;
      t.autoOn = c->fireMode;
      t.autoOff = c->fireMode1;
    }
  }
  if (Transform* g = h->Find("grenadeButton")) t.gernade = &g->gameObject();
  if (Transform* i = h->Find("injectionButton")) t.health = &i->gameObject();
  using Kind = platform::fps::TouchControl::Kind;
  Touch(t.trackpad.Get(), Kind::LookArea);
  Touch(t.joystick.Get(), Kind::MoveStick);
  Touch(t.aim.Get(), Kind::Button, "Zoom");
  Touch(t.fire.Get(), Kind::Button, "Fire");
  Touch(t.nextWeapon.Get(), Kind::Button, "Select Next Weapon");
  Touch(t.reload.Get(), Kind::Button, "Reload");

  // The hints lie on the in-play hint layer: the pause, win and lose screens hide it with them.
  GameObject* layer = level ? level->gamePlayTuto.Get() : nullptr;
  GameObject& canvas =
      Ui("tutoCanvas", layer ? &layer->transform() : h, {0.0f, 0.0f}, {1280.0f, 720.0f}, false);
  Transform* c = &canvas.transform();
  t.tutoCanvas = &canvas;
  t.aimTuto = &Hint("aimTuto", c, {0.0f, 200.0f}, "Drag to look around and find an enemy");
  t.target = &Hint("target", c, {0.0f, 60.0f}, "Enemy in sight!");
  t.aimdown = &Hint("aimdown", c, {280.0f, -40.0f}, "Tap the zoom button to aim");
  t.fireTuto = &Hint("fireTuto", c, {300.0f, -120.0f}, "Tap the fire button to shoot");
  t.joyTuto = &Hint("joyTuto", c, {-380.0f, 40.0f}, "Push the stick to move");
  t.autoFireTuto = &Hint("autoFireTuto", c, {0.0f, -200.0f}, "Switch on auto fire");
  t.miniTuto = &Hint("miniTuto", c, {-380.0f, 120.0f}, "The mini-map shows where the enemies are");
  t.autoAimTuto = &Hint("autoAimTuto", c, {0.0f, 200.0f}, "Put the sight on an enemy: it fires by itself");
  t.weaponShiftTuto = &Hint("weaponShiftTuto", c, {380.0f, 40.0f}, "Tap to switch to your other weapon");
  t.gernadeTuto = &Hint("gernadeTuto", c, {300.0f, 60.0f}, "Tap the grenade button to throw one");
  t.gernadeAim = &Hint("gernadeAim", c, {0.0f, 200.0f}, "Find the enemies first");

  // What this part adds to the HUD is the play layer: the level controller's panels and overlays
  // go back on top of it, so a paused, won or lost level shows only its panel.
  for (std::string_view overlay :
       {"winLabel", "loseLabel", "pausePanel", "settingPanel", "winPanelFinal", "loadingScreen"})
    if (Transform* o = h->Find(overlay)) {
      o->SetParent(nullptr, false);
      o->SetParent(h, false);
    }
}

// ---------------------------------------------------------------- typewriter texts

void BuildLoadingTexts(GameObject& hud) {
  Transform* loading = hud.transform().Find("loadingScreen");
  if (!loading) return;
  if (Transform* text = loading->Find("loadingText")) text->gameObject().AddComponent<TextArray1>();
  Label("TextArray1", loading, {0.0f, -80.0f}, {600.0f, 40.0f}, "", 24)
      .gameObject()
      .AddComponent<TextArray>();
}

// ---------------------------------------------------------------- world

GameObject& Thing(std::string_view name, Transform* parent, media::PrimitiveShape shape, Vector3 position,
                  Vector3 scale, Color color) {
  // Adds a mesh but no collider, unlike Solid in the scene file, so particles and the arrow don't
  // block anything. Callers that need contact add a collider themselves or through Touchable.
  GameObject& g = GameObject::Create(name, parent);
  g.transform().localPosition = position;
  g.transform().localScale = scale;
  auto& mesh = g.AddComponent<media::MeshRenderer>();
  mesh.shape = shape;
  mesh.color = color;
  return g;
}

// Box collider with a kinematic body, so trigger and collision callbacks reach the object.
void Touchable(GameObject& g, bool trigger) {
  // With trigger set the player passes through, as with fuel cans; without it the object is solid,
  // as with supply crates and dropped items.
  auto& box = g.AddComponent<physics::BoxCollider>();
  box.size = {1.0f, 1.0f, 1.0f};
  box.isTrigger = trigger;
  // A kinematic body isn't moved by gravity or pushes, so the item stays where it was placed.
  g.AddComponent<physics::Rigidbody>().isKinematic = true;
}

// Numbers for the object names, shared by both interiors so that the crates become SuppliesPickUp1
// and SuppliesPickUp2. The struct is a local of BuildWorld, so each load starts at 1 again without
// a reset.
struct WorldNumbers {
  int fuel = 1;
  int supplies = 1;
};

void AddFuel(Transform* parent, Vector3 position, DialogueController& dialogue, WorldNumbers& n) {
  GameObject& can = Thing("FuelPick" + std::to_string(n.fuel++), parent, media::PrimitiveShape::Cylinder,
                          position, {0.5f, 0.7f, 0.5f}, {0.85f, 0.2f, 0.1f, 1.0f});
  Touchable(can, true);
  can.AddComponent<FuelPick>().dialogue = &dialogue;
}

void AddSupplies(Transform* parent, Vector3 position, WorldNumbers& n) {
  GameObject& crate =
      Thing("SuppliesPickUp" + std::to_string(n.supplies++), parent, media::PrimitiveShape::Cube, position,
            {0.9f, 0.6f, 0.9f}, {0.35f, 0.45f, 0.25f, 1.0f});
  Touchable(crate, false);
  crate.AddComponent<media::AudioSource>();
  crate.AddComponent<SuppliesPickUp>().pickUpSound = &media::AudioClip::Get("pickUpSound");
}

// The point the arrow leads to: the last objective box of the interior.
void AddStartingPoint(Transform* parent, Vector3 position) {
  GameObject& point = Thing("StartingPoint", parent, media::PrimitiveShape::Cylinder, position,
                            {0.6f, 0.02f, 0.6f}, {0.2f, 0.6f, 1.0f, 0.6f});
  point.tag = "StartingPoint";
  auto& box = point.AddComponent<physics::BoxCollider>();
  box.size = {1.0f, 1.0f, 1.0f};
  box.isTrigger = true;
}

// An objective prop: a terminal or flag the player shoots, its laser barrier, what it switches on,
// and the body it frees or shows. The prop acts by its name when it breaks.
void AddObjectiveProp(std::string_view name, Transform* parent, Vector3 position,
                      DialogueController& dialogue, bool showsBody) {
  GameObject& prop = Thing(name, parent, media::PrimitiveShape::Cube, position, {1.0f, 2.0f, 1.0f},
                           {0.25f, 0.3f, 0.5f, 1.0f});
  prop.tag = "Flesh";
  prop.AddComponent<physics::BoxCollider>().size = {1.0f, 1.0f, 1.0f};
  prop.AddComponent<media::AudioSource>().clip = &media::AudioClip::Get("breakSound");
  auto& breakable = prop.AddComponent<platform::fps::BreakableObject>();
  breakable.hitPoints = 40.0f;
  breakable.dialogueControl = &dialogue;
  Transform* p = &prop.transform();
  GameObject& burst = Thing("breakParticles", p, media::PrimitiveShape::Sphere, {0.0f, 0.6f, 0.0f},
                            Vector3(0.4f), {1.0f, 0.8f, 0.3f, 0.5f});
  auto& particles = burst.AddComponent<media::ParticleSystem>();
  particles.emissionRate = 12.0f;
  breakable.breakParticles = &particles;
  GameObject& sparks = Thing("shootParticles", p, media::PrimitiveShape::Sphere, {0.0f, 0.7f, 0.0f},
                             Vector3(0.3f), {0.3f, 0.8f, 1.0f, 0.5f});
  sparks.AddComponent<media::ParticleSystem>().Play();
  breakable.shootParticles = &sparks;
  GameObject& laser =
      Thing("laserOff", parent, media::PrimitiveShape::Cube, position + Vector3(0.0f, 0.0f, 3.0f),
            {4.0f, 2.0f, 0.05f}, {1.0f, 0.1f, 0.1f, 0.5f});
  auto& barrier = laser.AddComponent<physics::BoxCollider>();
  barrier.size = {1.0f, 1.0f, 1.0f};
  breakable.laserOff = &laser;
  GameObject& on = Thing("radarOn", p, media::PrimitiveShape::Sphere, {0.0f, 1.2f, 0.0f}, Vector3(0.3f),
                         {0.2f, 1.0f, 0.3f, 1.0f});
  on.SetActive(false);
  breakable.radarOn = &on;
  GameObject& body = Thing("zombieCount", parent, media::PrimitiveShape::Cube,
                           position + Vector3(2.0f, 2.5f, 0.0f), Vector3(0.8f), {0.55f, 0.4f, 0.2f, 1.0f});
  body.AddComponent<physics::BoxCollider>().size = {1.0f, 1.0f, 1.0f};
  body.AddComponent<physics::Rigidbody>().isKinematic = true;
  if (showsBody) body.SetActive(false);
  breakable.zombieCount = &body;
}

void BuildWorld(const GameplayAnchors& a, DialogueController& dialogue) {
  WorldNumbers n;
  // Completions a level can raise: two objective boxes and at most two more here, four in all;
  // every record has six objective lines.
  if (a.interior1) {
    Transform* t = &a.interior1->transform();
    AddSupplies(t, {-10.0f, 0.3f, 8.0f}, n);
    AddStartingPoint(t, {6.0f, 0.01f, 34.0f});
    AddObjectiveProp("flag", t, {-20.0f, 1.0f, 44.0f}, dialogue, false);
    AddObjectiveProp("flag1", t, {20.0f, 1.0f, 44.0f}, dialogue, true);
    AddObjectiveProp("flag2", t, {0.0f, 1.0f, 56.0f}, dialogue, false);
  }
  if (a.interior2) {
    Transform* t = &a.interior2->transform();
    AddFuel(t, {10.0f, 0.35f, 22.0f}, dialogue, n);
    AddObjectiveProp("radar", t, {-20.0f, 1.0f, 44.0f}, dialogue, false);
    AddObjectiveProp("laser", t, {20.0f, 1.0f, 56.0f}, dialogue, false);
    AddSupplies(t, {10.0f, 0.3f, 8.0f}, n);
    AddStartingPoint(t, {-6.0f, 0.01f, 34.0f});
  }
  if (a.player) {
    // Ahead and below the eye, where it leads without hiding the kill counter and the clock.
    GameObject& arrow = Thing("NavigatingArrow1", &a.player->transform(), media::PrimitiveShape::Capsule,
                              {0.0f, 0.25f, 2.5f}, {0.15f, 0.15f, 0.5f}, {0.2f, 0.6f, 1.0f, 1.0f});
    arrow.AddComponent<NavigatingArrow>();
  }
}

// ---------------------------------------------------------------- enemy loot

GameObject& LootItem(std::string_view name, Transform* enemy, Vector3 position, Color color) {
  // Loot is built in advance as a hidden child of the enemy, so each enemy carries its own set
  // before the fight begins.
  GameObject& g = Thing(name, enemy, media::PrimitiveShape::Cube, position, {0.4f, 0.4f, 0.4f}, color);
  g.SetActive(false);
  return g;
}

// A dropped item the player takes by touching it, as the HUD pickups are taken.
GameObject& Pickup(std::string_view name, std::string_view kind, Transform* enemy, Vector3 position,
                   Color color) {
  GameObject& g = LootItem(name, enemy, position, color);
  g.tag = std::string(kind);
  Touchable(g, false);
  g.AddComponent<media::AudioSource>();
  g.AddComponent<PickUpReward>().pickUpSound = &media::AudioClip::Get("pickUpSound");
  return g;
}

void AddLoot(platform::ai::EnemyDamage& enemy, DialogueController& dialogue) {
  GameObject& body = enemy.gameObject();
  // What the aim ray may find of an enemy: its body ("Flesh") and its other hit locations ("HitBox").
  if (body.CompareTag("Untagged")) body.tag = "Flesh";
  for (auto* location : body.GetComponentsInChildren<platform::ai::HitLocationDamage>(true))
    if (GameObject& g = location->gameObject(); &g != &body && g.CompareTag("Untagged")) g.tag = "HitBox";
  // Experience and loot go with kills; an ally's death is no kill.
  if (const auto* brain = enemy.ai.Get(); brain && brain->faction == platform::ai::EnemyAI::kFriendlyFaction)
    return;
  if (!enemy.dialogueController) enemy.dialogueController = &dialogue;
  if (body.GetComponent<ItemSpawner>()) return;
  Transform* t = &body.transform();
  auto& spawner = body.AddComponent<ItemSpawner>();
  spawner.SetEnabled(false);  // the death enables it
  spawner.bullet = &Pickup("bullet", "Bullets", t, {0.3f, -0.6f, 0.3f}, {0.8f, 0.7f, 0.2f, 1.0f});
  spawner.health = &Pickup("health", "Health", t, {-0.3f, -0.6f, 0.3f}, {0.9f, 0.2f, 0.2f, 1.0f});
  spawner.cash = &Pickup("cash", "Cash", t, {0.0f, -0.6f, -0.3f}, {0.2f, 0.8f, 0.3f, 1.0f});
  spawner.bottle = &Pickup("bottle", "Health", t, {0.3f, -0.6f, -0.3f}, {0.6f, 0.8f, 0.9f, 1.0f});
  spawner.medikit = &Pickup("medikit", "Health", t, {-0.3f, -0.6f, -0.3f}, {1.0f, 1.0f, 1.0f, 1.0f});
  GameObject& crate = LootItem("crate", t, {0.0f, -0.6f, 0.4f}, {0.35f, 0.45f, 0.25f, 1.0f});
  Touchable(crate, false);
  crate.AddComponent<media::AudioSource>();
  crate.AddComponent<SuppliesPickUp>().pickUpSound = &media::AudioClip::Get("pickUpSound");
  spawner.crate = &crate;
  enemy.itemSpawner = &spawner;
}

const GameplayPartRegistration storyPart{
    // After the parts that place enemies and their templates, so every one of them carries loot.
    90, "story", [](GameplayAnchors& a) {
      // No HUD means no story at all, since the dialogue and tutorial are built on it. After this
      // check the dialogue comes first, because the world objects and the loot both receive a
      // pointer to its controller.
      if (!a.hud) return;
      DialogueController& dialogue = BuildDialogue(*a.hud);
      BuildTutorial(*a.hud);
      BuildLoadingTexts(*a.hud);
      BuildWorld(a, dialogue);
      // The argument true includes inactive objects. The level's enemy groups are all switched off
      // at this point, so without it their members would be passed over and left without loot.
      for (platform::ai::EnemyDamage* enemy : engine::FindObjectsOfType<platform::ai::EnemyDamage>(true))
        AddLoot(*enemy, dialogue);
    }};

}  // namespace
}  // namespace gz::scenes
