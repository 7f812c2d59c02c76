#pragma once
// Builders of the scenes' user-interface objects on the 1280×720 reference canvas.
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace gz::scenes::widgets {
namespace engine = platform::engine;
namespace ui = platform::ui;

// Screens and pop-ups are opaque: the screen beneath must not show through them.
inline constexpr engine::Color kPanelColor{0.08f, 0.09f, 0.11f, 1.0f};
// Behind a pop-up: the screen it belongs to, dimmed.
inline constexpr engine::Color kDimColor{0.0f, 0.0f, 0.0f, 0.7f};
inline constexpr engine::Color kCardColor{0.14f, 0.16f, 0.2f, 1.0f};
inline constexpr engine::Color kButtonColor{0.22f, 0.45f, 0.75f, 1.0f};
inline constexpr engine::Color kAccentColor{0.95f, 0.7f, 0.15f, 1.0f};
inline constexpr engine::Color kMarkColor{0.2f, 0.7f, 0.3f, 0.9f};
// The stand-in of a particle effect: a faint flash that leaves what is under it readable.
inline constexpr engine::Color kSparkColor{1.0f, 0.9f, 0.4f, 0.08f};
inline constexpr engine::Color kLockColor{0.3f, 0.3f, 0.3f, 0.85f};
inline constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
// The level HUDs': panels a little more see-through over the picture, on-screen controls, hints.
inline constexpr engine::Color kHudPanelColor{0.08f, 0.09f, 0.11f, 0.85f};
inline constexpr engine::Color kControlColor{0.3f, 0.3f, 0.35f, 0.6f};
inline constexpr engine::Color kHintColor{0.2f, 0.7f, 0.3f, 0.6f};

inline engine::GameObject& Ui(std::string_view name, engine::Transform* parent, engine::Vector2 position,
                              engine::Vector2 size, bool active = true) {
  engine::GameObject& g = engine::GameObject::Create(name, parent);
  auto& rect = g.AddComponent<ui::RectTransform>();
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  // Set before Panel, Label and ButtonTo add their own components, so with active false those are
  // added to an object that is already inactive.
  g.SetActive(active);
  return g;
}

inline engine::GameObject& Panel(std::string_view name, engine::Transform* parent, engine::Vector2 position,
                                 engine::Vector2 size, engine::Color color, bool active = true) {
  engine::GameObject& g = Ui(name, parent, position, size, active);
  g.AddComponent<ui::Image>().color = color;
  return g;
}

// A particle effect's stand-in: drawn, but the pointer passes through it to what lies beneath.
inline engine::GameObject& Spark(std::string_view name, engine::Transform* parent, engine::Vector2 size) {
  engine::GameObject& g = Panel(name, parent, {0.0f, 0.0f}, size, kSparkColor, false);
  if (auto* image = g.GetComponent<ui::Image>()) image->raycastTarget = false;
  return g;
}

// Stretched over the whole of its parent.
inline engine::GameObject& FullScreen(std::string_view name, engine::Transform* parent, engine::Color color,
                                      bool active) {
  // With the anchors at the parent's corners, sizeDelta is the difference from the parent's size,
  // so zero makes it fit exactly.
  engine::GameObject& g = Panel(name, parent, {0.0f, 0.0f}, {0.0f, 0.0f}, color, active);
  auto* rect = g.GetComponent<ui::RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  return g;
}

// A pop-up: a dimmed backdrop over the whole of its parent holding a card of the given size in
// the middle; its contents go on the returned object, placed from the middle as on the card.
inline engine::GameObject& Popup(std::string_view name, engine::Transform* parent, engine::Vector2 size,
                                 bool active = true, engine::Color card = kPanelColor) {
  engine::GameObject& g = Panel(name, parent, {0.0f, 0.0f}, {0.0f, 0.0f}, kDimColor, active);
  auto* rect = g.GetComponent<ui::RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  Panel(std::string(name) + "Card", &g.transform(), {0.0f, 0.0f}, size, card);
  return g;
}

// Returns the text and not its object, since callers mostly store the text to change it later;
// gameObject() gives the object for hiding it.
inline ui::Text& Label(std::string_view name, engine::Transform* parent, engine::Vector2 position,
                       engine::Vector2 size, std::string_view text, int fontSize = 24, bool active = true) {
  engine::GameObject& g = Ui(name, parent, position, size, active);
  auto& label = g.AddComponent<ui::Text>();
  label.text = std::string(text);
  label.fontSize = fontSize;
  return label;
}

// The names of the balances, where the home screen has them, for a screen with its own counts
// at x -470, -270 and -70 on the row at height y.
inline void BalanceNames(engine::Transform* parent, float y) {
  Label("cashIcon", parent, {-560.0f, y}, {80.0f, 40.0f}, "CASH", 20);
  Label("goldIcon", parent, {-360.0f, y}, {80.0f, 40.0f}, "GOLD", 20);
  Label("energyIcon", parent, {-166.0f, y}, {90.0f, 40.0f}, "ENERGY", 20);
}

// A button that calls `handler` on `target` by name, with an optional argument.
inline engine::GameObject& ButtonTo(std::string_view name, engine::Transform* parent,
                                    engine::Vector2 position, engine::Vector2 size, engine::Component& target,
                                    std::string_view handler, std::string_view caption, bool active = true,
                                    engine::Value argument = {}) {
  engine::GameObject& g = Panel(name, parent, position, size, kButtonColor, active);
  auto& button = g.AddComponent<ui::Button>();
  button.target = engine::Ref<engine::Component>(&target);
  button.handler = std::string(handler);
  button.argument = std::move(argument);
  auto& label = g.AddComponent<ui::Text>();
  label.text = std::string(caption);
  label.fontSize = 22;
  return g;
}

inline engine::Ref<engine::GameObject> RefTo(engine::GameObject& g) {
  return engine::Ref<engine::GameObject>(&g);
}
inline engine::Ref<ui::Text> RefTo(ui::Text& t) {
  return engine::Ref<ui::Text>(&t);
}

}  // namespace gz::scenes::widgets
