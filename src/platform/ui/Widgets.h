#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/media/Assets.h"

namespace platform::ui {

// Placement on the 1280×720 reference canvas: anchors and pivot in 0..1 of the parent.
class RectTransform final : public engine::Component {
 public:
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 anchoredPosition{0.0f, 0.0f};
  engine::Vector2 sizeDelta{100.0f, 30.0f};
};

class Text final : public engine::Component {
 public:
  std::string text;
  int fontSize = 24;
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

class Image final : public engine::Component {
 public:
  float fillAmount = 1.0f;  // 0..1 of a fill bar
  engine::Ref<media::Material> material;
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string sprite;
  bool raycastTarget = true;  // a drawn one takes the pointer: it blocks what lies beneath it
};

// A value in [minValue, maxValue]; a change by the player or by code notifies the listener.
class Slider final : public engine::Component {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  std::function<void(float)> onValueChanged;
  // The scene's wiring: a change also calls this bound handler on the target (no argument).
  engine::Ref<engine::Component> target;
  std::string handler;

  [[nodiscard]] float value() const noexcept { return current; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

 private:
  float current = 0.0f;
};

class Toggle final : public engine::Component {
 public:
  std::function<void(bool)> onValueChanged;
  [[nodiscard]] bool isOn() const noexcept { return on; }
  void SetIsOn(bool v);

 private:
  bool on = false;
};

// A click calls a bound handler by name on the target component (the scene's wiring), then any
// extra listeners.
class Button final : public engine::Component {
 public:
  bool interactable = true;
  engine::Ref<engine::Component> target;
  std::string handler;
  engine::Value argument;  // for a handler that takes one
  std::vector<std::function<void()>> onClick;

  // Returns false when nothing could be called.
  bool Click();

  // Told of every click before it runs (a recording of the session listens here).
  static inline thread_local engine::RunStatic<std::function<void(Button&)>> clicked{};
};

class CanvasScaler final : public engine::Component {
 public:
  engine::Vector2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.0f;  // 0 match width, 1 match height
};

// Steps every screen repeats on the scene's fields; each does nothing where the scene left the
// field empty or its target is gone.
inline void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (engine::GameObject* g = object.Get()) g->SetActive(visible);
}

inline void SetText(const engine::Ref<Text>& label, std::string text) {
  if (Text* t = label.Get()) t->text = std::move(text);
}

// An element of a scene list, or null for an index outside it (a wild saved value).
template <class T>
[[nodiscard]] T* At(const std::vector<engine::Ref<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].Get();
}

}  // namespace platform::ui
