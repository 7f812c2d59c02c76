/*
 * Moves the camera's far clip plane to suit what rays through a viewport grid hit. Start sets a
 * first distance and launches AdjustFarPlane, which repeats passes for as long as it runs.
 * BeginPass fixes the threshold from the present far plane, ScanRow tests a row against it, and
 * the pass ends by extending or receding. The row, threshold and result pass between these methods
 * in the component's fields.
 */
#include "effects/ImprovisedOcclusionCulling.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Reflection.h"
#include "platform/engine/ScriptArguments.h"
#include "platform/media/Renderer.h"
#include "platform/physics/Physics.h"

namespace gz {
namespace {
using platform::media::Camera;
namespace physics = platform::physics;
}  // namespace

std::vector<float> ImprovisedOcclusionCulling::DefaultRows() {
  // The top edge, the horizon band from 0.60 down to 0.40, the bottom edge.
  std::vector<float> rows(kRows);
  rows.front() = 1.0f;
  // Fills indices 1 to 21: i = 0 gives 0.60, i = 10 gives 0.50 and i = 20 gives 0.40. With the two
  // edges that makes kRows.
  for (int i = 0; i <= 20; ++i) rows[static_cast<std::size_t>(i + 1)] = static_cast<float>(60 - i) / 100.0f;
  rows.back() = 0.0f;
  return rows;
}

// Looks the camera up while none is held, so one added later is still found. Callers must handle
// null.
Camera* ImprovisedOcclusionCulling::Cam() {
  if (!camera) camera = engine::Ref<Camera>(gameObject().GetComponent<Camera>());
  return camera.Get();
}

void ImprovisedOcclusionCulling::Start() {
  // Set before the scan starts, because BeginPass derives its threshold from this value.
  if (Camera* cam = Cam()) cam->farClipPlane = static_cast<float>(defaultFarPlane);
  StartCoroutine(AdjustFarPlane());
}

int ImprovisedOcclusionCulling::CastOcclusionRay(float graphX, float graphY) {
  Camera* cam = Cam();
  if (!cam) return maxDistance;
  ++raysCast;
  return Cast(cam->ViewportPointToRay({graphX, graphY, 0.0f}));
}

int ImprovisedOcclusionCulling::Cast(const engine::Ray& ray) const {
  physics::RaycastHit hit;
  // Every collider counts, sight blockers or not: the scan only needs the nearest surface.
  if (!physics::Physics::Raycast(ray, hit, physics::Physics::kInfinity, physics::Physics::kAllLayers, true))
    return maxDistance;
  // The fraction is dropped before the buffer is added: with the defaults a hit at 42.7 gives 52.
  // A hit at 195.5 gives 205, so a result can exceed maxDistance, whereas a miss gives exactly
  // 200.
  if (hit.distance < static_cast<float>(maxDistance)) return farPlaneBuffer + static_cast<int>(hit.distance);
  return maxDistance;
}

void ImprovisedOcclusionCulling::CastOcclusionRayText(const std::string& arguments) {
  constexpr std::string_view kForm = "GRAPH_X GRAPH_Y";
  const auto read =
      platform::engine::ReadFloats(arguments, "ImprovisedOcclusionCulling.CastOcclusionRay", kForm);
  if (!read) return;
  if (!read->second) {
    engine::Log::Error(
        fmt::format("ImprovisedOcclusionCulling.CastOcclusionRay \"{}\": expected \"{}\"", arguments, kForm));
    return;
  }
  const int result = CastOcclusionRay(read->first, *read->second);
  engine::Log::Info(fmt::format("CastOcclusionRay({}, {}) = {}", read->first, *read->second, result));
}

void ImprovisedOcclusionCulling::BeginPass() {
  const Camera* cam = Cam();
  // Cast adds the same buffer, so a surface must lie at about the present far plane or beyond to
  // extend it. At 100 the threshold is 110: a hit at 100.4 gives 110 and extends, one at 99.9
  // gives 109 and does not.
  farPlane = farPlaneBuffer + (cam ? static_cast<int>(cam->farClipPlane) : 0);
  ExtendFarPlane = false;
  distance = minDistance;
  row = 0;
}

bool ImprovisedOcclusionCulling::ScanRow() {
  // `row` and `rayGridY` are bound fields that can be changed from outside, so a row out of range
  // casts nothing and counts as not extending.
  if (row < 0 || static_cast<std::size_t>(row) >= rayGridY.size()) return false;
  const float y = rayGridY[static_cast<std::size_t>(row)];
  const Camera* cam = Cam();
  // The camera's frame once for the row; each ray as Camera::ViewportPointToRay builds it.
  const float tanHalf = cam ? std::tan(cam->fieldOfView * 0.5f * engine::math::kDeg2Rad) : 0.0f;
  // Maps height 0..1 to -1..1 and scales it to a plane one unit ahead: with a 60 degree field of
  // view, 0.5 gives 0 and 0.6 gives about 0.115.
  const float up = (y * 2.0f - 1.0f) * tanHalf;
  const engine::Vector3 origin = cam ? cam->transform().position() : engine::Vector3(0.0f);
  const engine::Quaternion facing = cam ? cam->transform().rotation() : engine::Quaternion(1, 0, 0, 0);
  for (float x : rayGridX) {
    int result = maxDistance;
    if (cam) {
      ++raysCast;
      const float across = (x * 2.0f - 1.0f) * tanHalf * cam->aspect;
      const engine::Vector3 local = glm::normalize(engine::Vector3(across, up, 1.0f));
      result = Cast(engine::Ray{origin, glm::normalize(facing * local)});
    }
    // The first ray to reach the threshold ends the row, so `distance` is that ray's result and
    // not necessarily the row's greatest. The following pass looks for anything farther.
    if (result >= farPlane) {
      distance = result;
      ExtendFarPlane = true;
      return true;
    }
  }
  return false;
}

engine::Routine ImprovisedOcclusionCulling::AdjustFarPlane() {
  for (;;) {
    // Passes that extend follow each other without a wait, so this relies on a positive
    // farPlaneBuffer: each extension then raises the next threshold until no result reaches it.
    BeginPass();
    // A pass that extends ends early; the next one starts in the same frame.
    while (!ScanRow()) {
      co_await engine::NextFrame{};
      // A frame passes after each row, the last included, so a full pass over the default grid
      // takes 23 frames before the plane recedes.
      if (++row >= static_cast<int>(rayGridY.size())) break;
    }
    Camera* cam = Cam();
    // Without a camera each point counts as maxDistance, which beats the bare buffer (200 against
    // 10), so ScanRow succeeds at once. This wait keeps the loop from spinning within one frame.
    if (!cam) {
      co_await engine::NextFrame{};
      continue;
    }
    if (ExtendFarPlane) {
      cam->farClipPlane = static_cast<float>(distance);
    } else {
      // From 100 with the defaults, passes that find nothing give 84, 68, 52, 36 and 20, where
      // minDistance holds it.
      cam->farClipPlane =
          std::max(cam->farClipPlane - static_cast<float>(rateOfReceding), static_cast<float>(minDistance));
    }
  }
}

namespace {
// Initialising this constant does the registration during static initialisation, before the
// component is looked up by name. The name CastOcclusionRay leads to the text form, which parses
// its arguments and logs the result.
const bool bound = engine::Bind<ImprovisedOcclusionCulling>("ImprovisedOcclusionCulling")
                       .Field("rateOfReceding", &ImprovisedOcclusionCulling::rateOfReceding)
                       .Field("defaultFarPlane", &ImprovisedOcclusionCulling::defaultFarPlane)
                       .Field("minDistance", &ImprovisedOcclusionCulling::minDistance)
                       .Field("maxDistance", &ImprovisedOcclusionCulling::maxDistance)
                       .Field("farPlaneBuffer", &ImprovisedOcclusionCulling::farPlaneBuffer)
                       .Field("makeRaysVisible", &ImprovisedOcclusionCulling::makeRaysVisible)
                       .Field("rayGridY", &ImprovisedOcclusionCulling::rayGridY)
                       .Field("rayGridX", &ImprovisedOcclusionCulling::rayGridX)
                       .Field("row", &ImprovisedOcclusionCulling::row)
                       .Field("farPlane", &ImprovisedOcclusionCulling::farPlane)
                       .Field("distance", &ImprovisedOcclusionCulling::distance)
                       .Field("ExtendFarPlane", &ImprovisedOcclusionCulling::ExtendFarPlane)
                       .Operation("AdjustFarPlane", &ImprovisedOcclusionCulling::AdjustFarPlane)
                       .Operation("CastOcclusionRay", &ImprovisedOcclusionCulling::CastOcclusionRayText);
}  // namespace

}  // namespace gz
