#include "app/desktop/UiLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/fps/TouchControl.h"

namespace gz::app::desktop {
namespace engine = platform::engine;
namespace ui = platform::ui;

// Match 0 follows the width ratio and 1 the height ratio. With ratios 2 and 1 and match 0.5, the
// logs 1 and 0 blend to 0.5, giving about 1.41.
float CanvasScale(const ui::CanvasScaler& scaler, int width, int height) {
  const float w = std::max(1, width) / std::max(1.0f, scaler.referenceResolution.x);
  const float h = std::max(1, height) / std::max(1.0f, scaler.referenceResolution.y);
  const float match = std::clamp(scaler.matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(std::lerp(std::log2(w), std::log2(h), match));
}

namespace {
// A turned parent (the spinning wheel) carries its children round its pivot; the rectangles
// themselves stay upright. An element's local position (code that moves it, the scrolled strip)
// shifts it from its anchored place, in canvas units as well: the UI is drawn in canvas units at
// every depth, so a local scale relates an element to world units for such code and does not
// change its drawn size.
void Place(ui::RectTransform& rect, const PixelRect& parent, float scale, std::vector<UiItem>& out,
           float parentDegrees = 0.0f, float pivotX = 0.0f, float pivotY = 0.0f) {
  const engine::GameObject& g = rect.gameObject();
  if (!g.activeInHierarchy()) return;
  const float pw = parent.width(), ph = parent.height();
  const float minX = parent.x0 + rect.anchorMin.x * pw, minY = parent.y0 + rect.anchorMin.y * ph;
  const float maxX = parent.x0 + rect.anchorMax.x * pw, maxY = parent.y0 + rect.anchorMax.y * ph;
  const float w = (maxX - minX) + rect.sizeDelta.x * scale;
  const float h = (maxY - minY) + rect.sizeDelta.y * scale;
  const engine::Vector3 moved = g.transform().localPosition;
  const float px = minX + (maxX - minX) * rect.pivot.x + (rect.anchoredPosition.x + moved.x) * scale;
  const float py = minY + (maxY - minY) * rect.pivot.y + (rect.anchoredPosition.y + moved.y) * scale;
  PixelRect mine{px - w * rect.pivot.x, py - h * rect.pivot.y, 0, 0};
  mine.x1 = mine.x0 + w;
  mine.y1 = mine.y0 + h;
  if (std::abs(parentDegrees) > 0.01f) {
    // Engine angles turn anticlockwise, as on the screen with y up.
    const float a = parentDegrees * engine::math::kDeg2Rad;
    const float dx = px - pivotX, dy = py - pivotY;
    const float mx = pivotX + dx * std::cos(a) - dy * std::sin(a) - px;
    const float my = pivotY + dx * std::sin(a) + dy * std::cos(a) - py;
    mine = {mine.x0 + mx, mine.y0 + my, mine.x1 + mx, mine.y1 + my};
  }
  out.push_back({&rect, mine, scale});
  float degrees = parentDegrees + g.transform().localEulerAngles().z;
  degrees = std::remainder(degrees, 360.0f);
  const float myPivotX = mine.x0 + w * rect.pivot.x, myPivotY = mine.y0 + h * rect.pivot.y;
  for (engine::Transform* child : g.transform().Children())
    if (auto* r = child->gameObject().GetComponent<ui::RectTransform>())
      Place(*r, mine, scale, out, degrees, myPivotX, myPivotY);
}
}  // namespace

std::vector<UiItem> LayoutUi(const engine::Engine& engine, int width, int height) {
  std::vector<UiItem> out;
  const PixelRect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
  for (const auto& object : engine.Objects()) {
    if (!object->IsAlive() || !object->activeInHierarchy()) continue;
    auto* rect = object->GetComponent<ui::RectTransform>();
    if (!rect) continue;
    const engine::Transform* parent = object->transform().parent();
    if (parent && parent->gameObject().GetComponent<ui::RectTransform>()) continue;  // placed by its root
    // A root fills the window; its scaler (or the default one) sets the canvas scale.
    const ui::CanvasScaler fallback;
    const auto* scaler = object->GetComponent<ui::CanvasScaler>();
    const float scale = CanvasScale(scaler ? *scaler : fallback, width, height);
    const std::size_t first = out.size();
    Place(*rect, screen, scale, out);
    if (first < out.size()) out[first].pixels = screen;
    // The root's children were placed inside the root's own rect; a canvas root is the screen.
    if (first < out.size()) {
      // Keeps the root and drops its descendants, which are then placed again against the whole
      // screen.
      out.resize(first + 1);
      for (engine::Transform* child : object->transform().Children())
        if (auto* r = child->gameObject().GetComponent<ui::RectTransform>()) Place(*r, screen, scale, out);
    }
  }
  return out;
}

namespace {
namespace fps = platform::fps;

// Buttons of a level that it waits on before its play begins: the pointer is for them.
constexpr std::array<std::string_view, 1> kWaitingHandlers{"OnTap"};

// A drawn image that is a raycast target: what a panel's own area is.
bool Target(const engine::GameObject& g) {
  const auto* image = g.GetComponent<ui::Image>();
  return image && image->enabled() && image->raycastTarget && image->color.a > 0.0f;
}

fps::TouchControl* Control(const engine::GameObject& g) {
  auto* c = g.GetComponent<fps::TouchControl>();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

ui::Button* Interactable(const engine::GameObject& g) {
  auto* b = g.GetComponent<ui::Button>();
  return b && b->interactable && b->isActiveAndEnabled() ? b : nullptr;
}

ui::Slider* ActiveSlider(const engine::GameObject& g) {
  auto* s = g.GetComponent<ui::Slider>();
  return s && s->isActiveAndEnabled() ? s : nullptr;
}

// What the object does with a press there, if anything (a look area aside).
bool Take(const engine::GameObject& g, UiHit& hit) {
  if (ui::Slider* s = ActiveSlider(g)) {
    hit.slider = s;
    return true;
  }
  if (fps::TouchControl* c = Control(g); c && c->kind != fps::TouchControl::Kind::LookArea) {
    hit.control = c;
    hit.button = Interactable(g);  // tapped as well when the pointer lifts over it
    return true;
  }
  hit.button = Interactable(g);
  return hit.button != nullptr;
}

const UiItem* ItemOf(const std::vector<UiItem>& items, const engine::GameObject& g) {
  for (const UiItem& item : items)
    if (&item.rect->gameObject() == &g) return &item;
  return nullptr;
}
}  // namespace

UiHit HitAt(const std::vector<UiItem>& items, float x, float y, bool finger) {
  UiHit lookArea;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->pixels.Contains(x, y)) continue;
    const engine::GameObject& g = it->rect->gameObject();
    if (fps::TouchControl* c = Control(g); c && c->kind == fps::TouchControl::Kind::LookArea) {
      if (finger && !lookArea.item) {
        lookArea.item = &*it;
        lookArea.control = c;
        lookArea.button = Interactable(g);
      }
      continue;
    }
    UiHit hit;
    hit.item = &*it;
    if (Take(g, hit)) return hit;
    if (!Target(g)) continue;
    // A target inside a button or a control presses that one.
    for (const engine::Transform* up = g.transform().parent(); up; up = up->parent())
      if (Take(up->gameObject(), hit)) {
        if (const UiItem* owner = ItemOf(items, up->gameObject())) hit.item = owner;
        return hit;
      }
    if (lookArea.item) return lookArea;
    return hit;  // blocked
  }
  return lookArea;
}

ui::Button* ButtonAt(const std::vector<UiItem>& items, float x, float y) {
  return HitAt(items, x, y, false).button;
}

bool WaitsForPress(const ui::Button& button) {
  return std::find(kWaitingHandlers.begin(), kWaitingHandlers.end(), button.handler) !=
         kWaitingHandlers.end();
}

bool ScreenWantsPointer(const std::vector<UiItem>& items, int width, int height,
                        const std::vector<const ui::Button*>& answered) {
  const PixelRect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
  for (const UiItem& item : items) {
    const engine::GameObject& g = item.rect->gameObject();
    ui::Button* button = Interactable(g);
    if (!button && !ActiveSlider(g)) continue;
    const PixelRect& p = item.pixels;
    if (p.x1 <= screen.x0 || p.x0 >= screen.x1 || p.y1 <= screen.y0 || p.y0 >= screen.y1) continue;
    if (button && WaitsForPress(*button) &&
        std::find(answered.begin(), answered.end(), button) == answered.end())
      return true;
    for (const engine::Transform* up = g.transform().parent(); up; up = up->parent()) {
      const engine::GameObject& o = up->gameObject();
      if (Target(o) && !Control(o) && !o.GetComponent<ui::Button>()) return true;
    }
  }
  return false;
}

}  // namespace gz::app::desktop
