/*
 * Gathers stick, look and pointer input, bounding each value before a bridge can read it.
 */
#include "platform/fps/DeviceInput.h"

#include <algorithm>
#include <cmath>

namespace platform::fps {
namespace {
float Clamped(float v, float limit) {
  // The finite check comes first because clamp would let NaN through.
  return std::isfinite(v) ? std::clamp(v, -limit, limit) : 0.0f;
}
}  // namespace

void DeviceInput::SetMove(float x, float y) {
  moveX = Clamped(x, 1.0f);
  moveY = Clamped(y, 1.0f);
  moveSet = true;
}

void DeviceInput::AddLook(float dx, float dy) {
  // The sum is limited too: 3000 and then 1000 gives 3600.
  lookX = Clamped(lookX + Clamped(dx, kLookLimit), kLookLimit);
  lookY = Clamped(lookY + Clamped(dy, kLookLimit), kLookLimit);
}

void DeviceInput::AddPointerMotion(float dx, float dy) {
  pointer.x = Clamped(pointer.x + Clamped(dx, kPointerLimit), kPointerLimit);
  pointer.y = Clamped(pointer.y + Clamped(dy, kPointerLimit), kPointerLimit);
}

}  // namespace platform::fps
