/*
 * Follows the mouse and each finger by id from press to lift, and turns them into slider values,
 * button presses, stick pushes and look movement. Down decides once what a pointer has hold of and
 * keeps that in held; Motion and Up act on that entry and ignore ids that have none. Look movement
 * adds up in look until TakeLook collects it, while the stick is worked out on demand from the
 * last position. Release drops everything at once.
 */
#include "app/desktop/Pointers.h"

#include <algorithm>
#include <cmath>

namespace gz::app::desktop {
namespace engine = platform::engine;
namespace ui = platform::ui;
namespace fps = platform::fps;

namespace {
// The move stick's push: from its centre to its rim is the whole range.
engine::Vector2 Push(const PixelRect& stick, float x, float y) {
  // Half the shorter side is a full push. On a 200×200 stick centred at (100, 100), x = 150 gives
  // 0.5; x = 300 gives 2, which is scaled back to length 1 with its direction kept. The minimum of
  // 1 avoids dividing by zero.
  const float radius = std::max(1.0f, std::min(stick.width(), stick.height()) / 2);
  engine::Vector2 v{(x - (stick.x0 + stick.x1) / 2) / radius, (y - (stick.y0 + stick.y1) / 2) / radius};
  const float length = std::hypot(v.x, v.y);
  return length > 1.0f ? v / length : v;
}

// On a bar from x 100 to 300 with values 0 to 10, x = 250 gives 0.75 of the way, so 7.5. Beyond
// either end the value stays at that end.
float SliderValue(const ui::Slider& slider, const PixelRect& bar, float x) {
  const float t = std::clamp((x - bar.x0) / std::max(1.0f, bar.width()), 0.0f, 1.0f);
  return slider.minValue + t * (slider.maxValue - slider.minValue);
}
}  // namespace

// False means nothing was hit and the pointer is not tracked, so its later moves and lift do
// nothing here.
bool Pointers::Down(long long id, float x, float y, const std::vector<UiItem>& layout, const Press& press) {
  const UiHit hit = HitAt(layout, x, y, id != kMouse);
  if (!hit.Takes()) return false;
  Held h;
  // The rectangle is the one at the time of the press; the stick and slider are measured against
  // it until the lift, even if the layout changes.
  h.at = hit.item->pixels;
  // Kept whatever kind is chosen below, since Up looks for a click on any item that has a button.
  h.uiButton = hit.button;
  if (hit.slider) {
    h.what = What::Slider;
    h.slider = hit.slider;
  } else if (const fps::TouchControl* c = hit.control) {
    h.what = c->kind == fps::TouchControl::Kind::LookArea    ? What::LookArea
             : c->kind == fps::TouchControl::Kind::MoveStick ? What::MoveStick
                                                             : What::BridgeButton;
    h.button = c->button;
  } else {
    h.what = What::UiButton;
  }
  Held& kept = held[id] = h;
  if (kept.what == What::BridgeButton && !kept.button.empty()) press(kept.button, true);
  // Applied to the stored entry at once, so a slider jumps to the pressed point and a stick pushes
  // before any movement arrives.
  Follow(kept, x, y);
  return true;
}

void Pointers::Follow(Held& h, float x, float y) {
  h.x = x;
  h.y = y;
  if (h.what == What::Slider)
    if (ui::Slider* s = h.slider.Get()) {
      // The bound handler hears of every new value, as it would from a drag on the phone.
      if (const float v = SliderValue(*s, h.at, x); v != s->value()) s->SetValue(v);
    }
}

void Pointers::Motion(long long id, float x, float y, float dx, float dy) {
  auto it = held.find(id);
  if (it == held.end()) return;
  // Summed, not replaced: several moves between two TakeLook calls, or two fingers on look areas,
  // all count.
  if (it->second.what == What::LookArea) look += engine::Vector2(dx, dy);
  Follow(it->second, x, y);
}

Pointers::Lift Pointers::Up(long long id, float x, float y, const std::vector<UiItem>& layout,
                            const Press& press) {
  auto it = held.find(id);
  if (it == held.end()) return Lift::Nothing;
  // Copied and erased before any callback runs, so a handler that changes held cannot pull the
  // entry from under this method.
  Held h = it->second;
  held.erase(it);
  Follow(h, x, y);
  // Sent wherever the pointer is lifted, so a button pressed in Down does not stay down after a
  // slide off it.
  if (h.what == What::BridgeButton && !h.button.empty()) press(h.button, false);
  if (ui::Button* b = h.uiButton.Get()) {
    // A tap is a press and a lift on the same button, with nothing come over it meanwhile.
    if (HitAt(layout, x, y, id != kMouse).button == b && b->Click()) return Lift::Clicked;
  }
  // The pointer was tracked but made no click, unlike Nothing, which is for an id that was never
  // taken.
  return Lift::Held;
}

ui::Button* Pointers::Pressing(long long id) const {
  auto it = held.find(id);
  return it == held.end() ? nullptr : it->second.uiButton.Get();
}

// Lifts the held buttons but clicks nothing, and drops look movement not yet collected so it
// cannot turn the view later.
void Pointers::Release(const Press& press) {
  for (const auto& [id, h] : held)
    if (h.what == What::BridgeButton && !h.button.empty()) press(h.button, false);
  held.clear();
  look = {0.0f, 0.0f};
}

bool Pointers::Steering() const noexcept {
  return std::any_of(held.begin(), held.end(),
                     [](const auto& p) { return p.second.what == What::MoveStick; });
}

// With more than one pointer on a stick, the first in the order of held decides.
engine::Vector2 Pointers::Stick() const noexcept {
  for (const auto& [id, h] : held)
    if (h.what == What::MoveStick) return Push(h.at, h.x, h.y);
  return {0.0f, 0.0f};
}

bool Pointers::Looking() const noexcept {
  return std::any_of(held.begin(), held.end(), [](const auto& p) { return p.second.what == What::LookArea; });
}

engine::Vector2 Pointers::TakeLook() noexcept {
  const engine::Vector2 taken = look;
  look = {0.0f, 0.0f};
  return taken;
}

void Pointers::Draw(const std::vector<UiItem>& layout, Sketch& out) const {
  for (const UiItem& item : layout) {
    const auto* s = item.rect->gameObject().GetComponent<ui::Slider>();
    if (!s || !s->isActiveAndEnabled()) continue;
    const PixelRect& bar = item.pixels;
    const float range = s->maxValue - s->minValue;
    // The reverse of SliderValue: 7.5 in a range of 0 to 10 fills 0.75 of the bar. An empty range
    // shows as 0 instead of dividing by zero.
    const float t = range != 0.0f ? std::clamp((s->value() - s->minValue) / range, 0.0f, 1.0f) : 0.0f;
    const float x = bar.x0 + t * bar.width(), half = std::max(4.0f, bar.height() * 0.3f);
    out.Add({bar.x0, bar.y0, x, bar.y1}, {1.0f, 1.0f, 1.0f, 0.25f});
    out.Add({x - half, bar.y0 - half * 0.6f, x + half, bar.y1 + half * 0.6f}, {0.95f, 0.95f, 0.95f, 1.0f});
  }
  for (const auto& [id, h] : held)
    if (h.what == What::MoveStick) {
      // Uses the same limited push the game gets, so the knob's centre stops at the rim however
      // far the finger goes.
      const engine::Vector2 p = Push(h.at, h.x, h.y);
      const float r = std::min(h.at.width(), h.at.height()) / 2, knob = r * 0.35f;
      const float cx = (h.at.x0 + h.at.x1) / 2 + p.x * r, cy = (h.at.y0 + h.at.y1) / 2 + p.y * r;
      out.Add({cx - knob, cy - knob, cx + knob, cy + knob}, {1.0f, 1.0f, 1.0f, 0.6f});
    }
}

}  // namespace gz::app::desktop
