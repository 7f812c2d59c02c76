/*
 * Turns device motion, button states and level requests into per-frame fields, and walks and turns
 * the player's body. An update takes the requests first, then look and walk, then finds presses by
 * comparing down with wasDown, and reports to the tutorial last, when this frame's stick values
 * are in place. LateUpdate clears the presses, so their readers have to run between the two.
 * Walking steps are tested with a sphere at their end point, and new contacts found there are
 * passed to the physics world as collisions.
 */
#include "platform/fps/InputBridge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/Reflection.h"
#include "platform/fps/Cursor.h"
#include "platform/fps/DeviceInput.h"
#include "platform/fps/MouseLook.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform::fps {

void InputBridge::Update() {
  LevelRequests* requests = level.Get();
  throwGrenadePressed = requests && requests->TakeGrenadeRequest();
  if (requests && requests->TakeInjectionRequest()) ToggleBulletTime();
  // A resume sets the time scale back to 1; bullet time still in force halves it again.
  if (bulletTime && engine::Time::timeScale() == 1.0f) engine::Time::SetTimeScale(kBulletTimeScale);
  TakeDevice();
  ReadButtons();
  ReportToTutorial();
}

// With a still pointer the device's degrees are returned as they are; the limit applies once
// pixels are added. At the default sensitivity of 1.5 a pixel is worth 0.15 degrees, so 20 pixels
// to the right add 3 degrees.
engine::Vector2 InputBridge::LookDegrees(const DeviceInput& device) const {
  engine::Vector2 degrees(device.LookX(), device.LookY());
  const engine::Vector2 pixels = device.PointerMotion();
  if (pixels.x == 0.0f && pixels.y == 0.0f) return degrees;
  const auto* look = GetComponentInChildren<MouseLook>();
  const float k = look ? look->DegreesPerPixel() : MouseLook::kDegreesPerPixel;
  const auto clamped = [](float v) {
    // std::clamp hands a NaN back unchanged, and it would end up in the body's rotation, so a sum
    // that is not finite counts as no turn.
    return std::isfinite(v) ? std::clamp(v, -DeviceInput::kLookLimit, DeviceInput::kLookLimit) : 0.0f;
  };
  degrees.x = clamped(degrees.x + pixels.x * k);
  degrees.y = clamped(degrees.y - pixels.y * k);  // the pointer's y runs down, a look up is positive
  return degrees;
}

void InputBridge::TakeDevice() {
  const DeviceInput& device = DeviceInput::Current();
  const engine::Vector2 turn = LookDegrees(device);
  if (!device.MoveSet() && turn.x == 0.0f && turn.y == 0.0f) return;  // fields set directly
  if (device.MoveSet()) {
    moveHorizontal = device.MoveX();
    moveVertical = device.MoveY();
  }
  const float dt = engine::Time::deltaTime();
  // The stick fields are already updated here, so they can still be read while game time stands
  // still. Written this way round, the test also stops on a NaN.
  if (!(dt > 0.0f)) return;
  engine::Transform& body = transform();
  if (turn.x != 0.0f || turn.y != 0.0f) {
    body.Rotate({0.0f, turn.x, 0.0f});
    if (auto* look = GetComponentInChildren<MouseLook>()) {
      const engine::Vector3 angles = look->transform().localEulerAngles();
      // Brings an angle such as 350 to -10, ten degrees up; clamped as it stands, it would throw
      // the view to 80 degrees down.
      const float pitch = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
      // Looking up is a negative turn about the x axis.
      look->transform().SetLocalEulerAngles(
          {std::clamp(pitch - turn.y, -kPitchLimit, kPitchLimit), 0.0f, 0.0f});
    }
  }
  if (!device.MoveSet() || Cursor::visible.Get() ||
      std::hypot(moveHorizontal, moveVertical) <= moveDeadZone) {
    pressed.clear();  // let go: the next push is a new press
    return;
  }
  engine::Vector3 forward = body.forward(), right = body.right();
  forward.y = right.y = 0.0f;
  engine::Vector3 way = forward * moveVertical + right * moveHorizontal;
  const float length = std::sqrt(way.x * way.x + way.z * way.z);
  if (length <= 0.0f) return;
  // Shorter pushes keep their length: half a stick walks at 2 metres a second, while (1, 1) is cut
  // from 1.41 to 1.
  if (length > 1.0f) way /= length;  // a diagonal is no faster than straight on
  body.Translate(Unblocked(way * (kWalkSpeed * dt)));
}

// Tries the whole step, then its x part, then its z part, and returns zero if none is free. Just
// the end point is tested, not the way there, so a step longer than an obstacle is thick could
// pass it.
engine::Vector3 InputBridge::Unblocked(const engine::Vector3& step) {
  const engine::Vector3 from = transform().position();
  const int others = ~(1 << gameObject().layer);  // the body's own layer is not in its way
  // What the body already touches does not hold it: a body placed in a prop can walk out of it.
  // Asked only when the step meets something, as most steps meet nothing.
  std::optional<std::vector<physics::Collider*>> touching;
  const auto alreadyTouching = [&](physics::Collider* c) {
    // Asked at most once a step; the slide tests below reuse the answer.
    if (!touching) touching = physics::Physics::OverlapSphere(from, kBodyRadius, others);
    return std::find(touching->begin(), touching->end(), c) != touching->end();
  };
  std::vector<physics::Collider*> against;
  auto clear = [&](const engine::Vector3& s, bool note) {
    // A part without length could only mean standing still, so it spends no sphere query.
    if (s.x == 0.0f && s.z == 0.0f) return false;
    bool free = true;
    for (physics::Collider* c : physics::Physics::OverlapSphere(from + s, kBodyRadius, others)) {
      if (c->transform().IsChildOf(transform())) continue;  // what the body carries moves with it
      if (alreadyTouching(c)) continue;
      // The loop goes on after the first obstacle, so that everything the step meets is noted for
      // Pressing.
      free = false;
      if (note) against.push_back(c);
    }
    return free;
  };
  const bool free = clear(step, true);
  // Called for a free step too: the empty list ends the old contacts, so meeting the same collider
  // later is a new press. The slide tests note nothing, as their obstacles are not what the player
  // pushed at.
  Pressing(against);
  if (free) return step;
  // Along a wall: the part of the step that does not run into it.
  const engine::Vector3 alongX(step.x, 0.0f, 0.0f), alongZ(0.0f, 0.0f, step.z);
  if (clear(alongX, false)) return alongX;
  if (clear(alongZ, false)) return alongZ;
  return engine::Vector3(0.0f);
}

// Compares this step's obstacles with those of the step before and raises a collision for the new
// ones. A crate met on 30 steps in a row is reported on the first.
void InputBridge::Pressing(const std::vector<physics::Collider*>& against) {
  if (against.empty()) {
    pressed.clear();
    return;
  }
  auto* body = GetComponent<physics::Collider>();
  std::vector<engine::Ref<physics::Collider>> now;
  for (physics::Collider* c : against) {
    now.emplace_back(c);
    const bool already = std::ranges::any_of(pressed, [c](const auto& p) { return p.Get() == c; });
    // The contact is remembered even if the body has no enabled collider, so enabling one in
    // mid-press raises nothing until the press is renewed.
    if (!already && body && body->enabled())
      engine::Engine::Current().GetModule<physics::PhysicsWorld>().ForceCollisionEnter(*body, *c);
  }
  pressed = std::move(now);
}

void InputBridge::ReportToTutorial() {
  const float travel = std::hypot(moveHorizontal, moveVertical);
  // Counted before the tutorial is looked up, so frames without one count too. The frames need not
  // follow each other, since a centred stick does not reset the count, and the count stops at the
  // largest int instead of overflowing.
  if (travel > moveDeadZone && moveFramesOutside < std::numeric_limits<int>::max()) ++moveFramesOutside;
  Tutorial* lesson = tutorial.Get();
  if (!lesson) return;
  auto held = [&](Button b) { return down[static_cast<std::size_t>(b)]; };
  if (held(Button::Zoom)) lesson->Report(PlayerAction::Zoom);
  if (held(Button::Fire)) lesson->Report(PlayerAction::Fire);
  if (held(Button::SelectNext)) lesson->Report(PlayerAction::NextWeapon);
  if (held(Button::ThrowGrenade) || throwGrenadePressed) lesson->Report(PlayerAction::ThrowGrenade);
  // A stick at (0.3, 0.3) has a travel of about 0.42 and passes the 0.4 limit, though neither axis
  // does alone.
  if (travel >= kMoveTravel && moveFramesOutside >= kMoveFrames) lesson->Report(PlayerAction::Move);
}

void InputBridge::ReadButtons() {
  auto at = [](Button b) { return static_cast<std::size_t>(b); };
  // A press is a button that is down now and was up at the last read. This local hides the member
  // of the same name, which holds colliders.
  auto pressed = [&](Button b) { return down[at(b)] && !wasDown[at(b)]; };
  // A held field follows its button when the button changes, so a value set directly stays
  // until the button is used.
  auto follow = [&](Button b, bool& field) {
    if (down[at(b)] != wasDown[at(b)]) field = down[at(b)];
  };
  follow(Button::Fire, firePressed);
  follow(Button::ThrowGrenade, grenadeHeld);
  follow(Button::ToggleCamera, cameraToggleHeld);
  // Or-ed in, so a press field set directly before the update lasts until LateUpdate.
  zoomPressed |= pressed(Button::Zoom);
  // The request stands for one press and is used up here, as LateUpdate leaves it alone.
  nextPressed |= pressed(Button::SelectNext) || selectNextRequest;
  selectNextRequest = false;
  previousPressed |= pressed(Button::SelectPrevious);
  wheelUp |= pressed(Button::WheelUp);
  wheelDown |= pressed(Button::WheelDown);
  padLeft |= pressed(Button::PadLeft);
  padRight |= pressed(Button::PadRight);
  padDown |= pressed(Button::PadDown);
  holsterPressed |= pressed(Button::Holster);
  dropPressed |= pressed(Button::Drop);
  grenadeSelectPressed |= pressed(Button::SelectGrenade);
  reloadPressed |= pressed(Button::Reload);
  // Relies on the nine weapon buttons being consecutive in the enum: i = 4 reads Weapon5.
  for (std::size_t i = 0; i < numberPressed.size(); ++i)
    numberPressed[i] = numberPressed[i] || pressed(static_cast<Button>(at(Button::Weapon1) + i));
  // Has to come last: copied any earlier, the two arrays would match and the comparisons after it
  // would find no change.
  wasDown = down;
}

void InputBridge::LateUpdate() {
  zoomPressed = nextPressed = previousPressed = false;
  wheelUp = wheelDown = padLeft = padRight = padDown = false;
  holsterPressed = dropPressed = grenadeSelectPressed = reloadPressed = false;
  numberPressed.fill(false);
}

void InputBridge::ToggleBulletTime() {
  // Flips even while time is frozen; Update then halves the scale once it is back at 1.
  bulletTime = !bulletTime;
  const float scale = engine::Time::timeScale();
  if (scale <= 0.0f) return;  // frozen (pause, loss): the resume sets the scale
  engine::Time::SetTimeScale(bulletTime ? kBulletTimeScale : 1.0f);
}

std::optional<InputBridge::Button> InputBridge::ButtonNamed(std::string_view name) {
  const auto it = std::find(kButtonNames.begin(), kButtonNames.end(), name);
  if (it == kButtonNames.end()) return std::nullopt;
  // The index in the table is the enum value, so both lists must keep the same order.
  return static_cast<Button>(it - kButtonNames.begin());
}

void InputBridge::SetButton(Button button, bool isDown) {
  // Count or a larger cast value would index past the end of the array.
  if (button >= Button::Count) return;
  down[static_cast<std::size_t>(button)] = isDown;
}

bool InputBridge::GetButton(Button button) const {
  return button < Button::Count && down[static_cast<std::size_t>(button)];
}

namespace {
const bool bound = [] {
  engine::Bind<InputBridge>("InputBridge")
      .Field("bulletTime", &InputBridge::bulletTime)
      .Field("throwGrenadePressed", &InputBridge::throwGrenadePressed)
      .Field("previousPressed", &InputBridge::previousPressed)
      .Field("nextPressed", &InputBridge::nextPressed)
      .Field("wheelUp", &InputBridge::wheelUp)
      .Field("wheelDown", &InputBridge::wheelDown)
      .Field("padLeft", &InputBridge::padLeft)
      .Field("padRight", &InputBridge::padRight)
      .Field("padDown", &InputBridge::padDown)
      .Field("holsterPressed", &InputBridge::holsterPressed)
      .Field("dropPressed", &InputBridge::dropPressed)
      .Field("grenadeSelectPressed", &InputBridge::grenadeSelectPressed)
      .Field("grenadeHeld", &InputBridge::grenadeHeld)
      .Field("cameraToggleHeld", &InputBridge::cameraToggleHeld)
      .Field("selectNextRequest", &InputBridge::selectNextRequest)
      .Field("firePressed", &InputBridge::firePressed)
      .Field("zoomPressed", &InputBridge::zoomPressed)
      .Field("reloadPressed", &InputBridge::reloadPressed)
      .Field("moveHorizontal", &InputBridge::moveHorizontal)
      .Field("moveVertical", &InputBridge::moveVertical)
      .Field("moveDeadZone", &InputBridge::moveDeadZone)
      .Field("moveFramesOutside", &InputBridge::moveFramesOutside)
      .Operation("ToggleBulletTime", &InputBridge::ToggleBulletTime);
  // std::array is not a field kind of Bind; the member is described by hand.
  engine::MemberInfo m;
  m.name = "numberPressed";
  m.kind = engine::MemberKind::Field;
  m.type = "bool[]";
  // The array has no value as a whole and refuses to be set as one; its elements go through getAt
  // and setAt.
  m.get = [](engine::Component*) -> engine::Value { return std::monostate{}; };
  m.set = [](engine::Component*, const engine::Value&) { return false; };
  m.size = [](engine::Component* c) { return static_cast<InputBridge*>(c)->numberPressed.size(); };
  m.getAt = [](engine::Component* c, std::size_t i) -> engine::Value {
    const auto& keys = static_cast<InputBridge*>(c)->numberPressed;
    if (i >= keys.size()) return std::monostate{};
    return keys[i];
  };
  m.setAt = [](engine::Component* c, std::size_t i, const engine::Value& v) {
    auto& keys = static_cast<InputBridge*>(c)->numberPressed;
    const bool* down = std::get_if<bool>(&v);
    // An index out of range or a value that is not a bool changes nothing and reports failure.
    if (i >= keys.size() || !down) return false;
    keys[i] = *down;
    return true;
  };
  engine::Reflection::Register("InputBridge", typeid(InputBridge)).members.push_back(std::move(m));
  return true;
}();
}  // namespace

}  // namespace platform::fps
