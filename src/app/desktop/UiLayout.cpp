#include "app/desktop/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/fps/TouchControl.h"

namespace gz::app::desktop {
namespace engine = platform::engine;
namespace ui = platform::ui;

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
      out.resize(first + 1);
      for (engine::Transform* child : object->transform().Children())
        if (auto* r = child->gameObject().GetComponent<ui::RectTransform>()) Place(*r, screen, scale, out);
    }
  }
  return out;
}

ui::Button* ButtonAt(const std::vector<UiItem>& items, float x, float y) {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->pixels.Contains(x, y)) continue;
    if (auto* b = it->rect->gameObject().GetComponent<ui::Button>(); b && b->interactable && b->isActiveAndEnabled())
      return b;
  }
  return nullptr;
}

bool PanelCoversScreen(const std::vector<UiItem>& items, int width, int height) {
  const float half = 0.5f * static_cast<float>(width) * static_cast<float>(height);
  return std::any_of(items.begin(), items.end(), [&](const UiItem& item) {
    const engine::GameObject& g = item.rect->gameObject();
    const auto* image = g.GetComponent<ui::Image>();
    return image && image->enabled() && image->color.a >= 0.5f && !g.GetComponent<platform::fps::TouchControl>() &&
           item.pixels.width() * item.pixels.height() >= half;
  });
}

}  // namespace gz::app::desktop
