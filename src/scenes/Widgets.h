#pragma once
// Builders of the scenes' user-interface objects on the 1280×720 reference canvas.
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace gz::scenes::widgets {
namespace engine = platform::engine;
namespace ui = platform::ui;

inline constexpr engine::Color kPanelColor{0.08f, 0.09f, 0.11f, 0.92f};
inline constexpr engine::Color kCardColor{0.14f, 0.16f, 0.2f, 1.0f};
inline constexpr engine::Color kButtonColor{0.22f, 0.45f, 0.75f, 1.0f};
inline constexpr engine::Color kAccentColor{0.95f, 0.7f, 0.15f, 1.0f};
inline constexpr engine::Color kMarkColor{0.2f, 0.7f, 0.3f, 0.9f};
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
  g.SetActive(active);
  return g;
}

inline engine::GameObject& Panel(std::string_view name, engine::Transform* parent, engine::Vector2 position,
                                 engine::Vector2 size, engine::Color color, bool active = true) {
  engine::GameObject& g = Ui(name, parent, position, size, active);
  g.AddComponent<ui::Image>().color = color;
  return g;
}

// Stretched over the whole of its parent.
inline engine::GameObject& FullScreen(std::string_view name, engine::Transform* parent, engine::Color color,
                                      bool active) {
  engine::GameObject& g = Panel(name, parent, {0.0f, 0.0f}, {0.0f, 0.0f}, color, active);
  auto* rect = g.GetComponent<ui::RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  return g;
}

inline ui::Text& Label(std::string_view name, engine::Transform* parent, engine::Vector2 position,
                       engine::Vector2 size, std::string_view text, int fontSize = 24, bool active = true) {
  engine::GameObject& g = Ui(name, parent, position, size, active);
  auto& label = g.AddComponent<ui::Text>();
  label.text = std::string(text);
  label.fontSize = fontSize;
  return label;
}

// A button that calls `handler` on `target` by name, with an optional argument.
inline engine::GameObject& ButtonTo(std::string_view name, engine::Transform* parent, engine::Vector2 position,
                                    engine::Vector2 size, engine::Component& target, std::string_view handler,
                                    std::string_view caption, bool active = true,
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
