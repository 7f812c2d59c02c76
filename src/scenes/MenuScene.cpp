// Scene 0, the menu scene: where it opens (main page or mission screen), the loading panel that
// leads into a level, and the start-up display settings.
#include <string>
#include <string_view>

#include "level/AppCoreControl.h"
#include "level/GameSound.h"
#include "level/Initialize_Game.h"
#include "level/LoadingController.h"
#include "level/MainUIController.h"
#include "level/SelfAdaption.h"
#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/ui/Widgets.h"

namespace gz::scenes {
namespace {
namespace engine = platform::engine;
namespace ui = platform::ui;
namespace media = platform::media;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;

constexpr int kHints = 5;  // one per tutorial level

GameObject& Panel(std::string_view name, Transform* parent, Vector2 position, Vector2 size, Color color,
                  bool active = true) {
  GameObject& g = GameObject::Create(name, parent);
  auto& rect = g.AddComponent<ui::RectTransform>();
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  g.AddComponent<ui::Image>().color = color;
  g.SetActive(active);
  return g;
}

GameObject& FullScreen(std::string_view name, Transform* parent, Color color, bool active) {
  GameObject& g = Panel(name, parent, {0.0f, 0.0f}, {0.0f, 0.0f}, color, active);
  auto* rect = g.GetComponent<ui::RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  return g;
}

GameObject& Caption(GameObject& g, std::string_view text, int fontSize) {
  auto& label = g.AddComponent<ui::Text>();
  label.text = std::string(text);
  label.fontSize = fontSize;
  return g;
}

Ref<GameObject> RefTo(GameObject& g) {
  return Ref<GameObject>(&g);
}

void BuildLoadingPanel(Transform* canvas) {
  GameObject& panel = FullScreen("loadingPanel", canvas, {0.0f, 0.0f, 0.0f, 1.0f}, false);
  Caption(panel, "LOADING...", 36);
  // Shown by the mission screen together with the panel; starting it starts the level load.
  GameObject& loader = GameObject::Create("LoadingCont", &panel.transform());
  loader.AddComponent<ui::RectTransform>().sizeDelta = {0.0f, 0.0f};
  loader.SetActive(false);
  auto& loading = loader.AddComponent<LoadingController>();
  constexpr std::string_view kHintTexts[kHints] = {
      "Drag on the right half of the screen to look around.",
      "Aim down the sights for a steadier shot.",
      "Auto fire shoots by itself when the sight is on a target.",
      "Switch weapons to suit the range.",
      "A grenade hits every enemy near the blast.",
  };
  for (int i = 0; i < kHints; ++i) {
    GameObject& hint = Panel("guidanceText" + std::to_string(i + 1), &loader.transform(), {0.0f, -250.0f},
                             {900.0f, 60.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, false);
    Caption(hint, kHintTexts[i], 26);
    loading.guidanceText.push_back(RefTo(hint));
  }
}

void BuildMenu() {
  GameObject& camera = GameObject::Create("MainCamera");
  camera.tag = "MainCamera";
  camera.AddComponent<media::Camera>();
  camera.AddComponent<media::AudioSource>().spatialBlend = 0.0f;

  // The main user interface is shown by the start-up object, so the menu entry runs after it.
  GameObject& canvas = GameObject::Create("UIMain");
  auto& rect = canvas.AddComponent<ui::RectTransform>();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = {1280.0f, 720.0f};
  canvas.AddComponent<ui::CanvasScaler>();
  canvas.AddComponent<SelfAdaption>();
  canvas.SetActive(false);
  auto& entry = canvas.AddComponent<MainUIController>();
  Transform* c = &canvas.transform();
  entry.Main1 = RefTo(Caption(Panel("Main1", c, {0.0f, 60.0f}, {700.0f, 300.0f}, {0.1f, 0.12f, 0.15f, 0.9f}),
                              "GREYZONE", 60));
  entry.Main2 = RefTo(Panel("Main2", c, {0.0f, -230.0f}, {900.0f, 120.0f}, {0.1f, 0.12f, 0.15f, 0.9f}));
  entry.MainS = RefTo(Panel("MainS", c, {560.0f, 300.0f}, {120.0f, 80.0f}, {0.22f, 0.45f, 0.75f, 1.0f}));
  entry.MissionPanel =
      RefTo(Caption(FullScreen("MissionPanel", c, {0.1f, 0.12f, 0.15f, 0.95f}, false), "MISSION", 40));
  entry.bannerController =
      RefTo(Panel("bannerController", c, {0.0f, 330.0f}, {728.0f, 90.0f}, {0.3f, 0.3f, 0.3f, 0.5f}));
  entry.mainTuto = RefTo(Panel("mainTuto", c, {0.0f, -120.0f}, {300.0f, 80.0f}, {0.2f, 0.7f, 0.3f, 0.6f}));
  entry.rateUsGlow =
      RefTo(Panel("rateUsGlow", c, {-560.0f, 300.0f}, {120.0f, 80.0f}, {0.95f, 0.7f, 0.15f, 0.8f}, false));
  BuildLoadingPanel(c);

  GameObject& music = GameObject::Create("music");
  auto& source = music.AddComponent<media::AudioSource>();
  source.clip = Ref<media::AudioClip>(&media::AudioClip::Get("menuMusic"));
  source.loop = true;
  source.playOnAwake = true;
  source.spatialBlend = 0.0f;

  GameObject& startUp = GameObject::Create("GameStartUp");
  startUp.AddComponent<AppCoreControl>();
  startUp.AddComponent<Initialize_Game>().UIMain = RefTo(canvas);
  startUp.AddComponent<GameSound>().music = RefTo(music);
}

const engine::SceneRegistration registration{0, "Menu", BuildMenu};

}  // namespace
}  // namespace gz::scenes
