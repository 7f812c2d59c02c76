#pragma once
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace platform::media {
class Camera;
}

namespace gz {
namespace engine = platform::engine;

// Keeps the camera's far distance at the longest sight line it finds along a fixed grid of
// viewport rays: one row a frame while nothing farther is seen, pushed out at once when a long
// line appears, receding a step per full pass otherwise.
class ImprovisedOcclusionCulling final : public engine::Component {
 public:
  static constexpr int kRows = 23;
  static constexpr int kColumns = 31;

  int rateOfReceding = 16;
  int defaultFarPlane = 100;
  int minDistance = 20;
  int maxDistance = 200;
  int farPlaneBuffer = 10;
  bool makeRaysVisible = false;
  // Viewport heights of the rows and widths of the points in a row, scanned in this order.
  std::vector<float> rayGridY = DefaultRows();
  std::vector<float> rayGridX{0.0f,  0.01f, 0.06f, 0.11f, 0.16f, 0.21f, 0.26f, 0.31f, 0.36f, 0.41f, 0.43f,
                              0.45f, 0.47f, 0.48f, 0.49f, 0.50f, 0.51f, 0.52f, 0.53f, 0.55f, 0.57f, 0.59f,
                              0.64f, 0.69f, 0.74f, 0.79f, 0.84f, 0.89f, 0.94f, 0.99f, 1.0f};

  // The scan's own state, visible for the inspector and scenarios.
  int row = 0;
  int farPlane = 0;
  int distance = 0;
  bool ExtendFarPlane = false;
  int raysCast = 0;  // since the start, for the debug overlay

  void Start() override;
  int CastOcclusionRay(float graphX, float graphY);
  // The bound form, for scripts: "GRAPH_X GRAPH_Y" ("0.5 0.45"); logs the distance it gives.
  void CastOcclusionRayText(const std::string& arguments);
  engine::Routine AdjustFarPlane();
  // Casts the current row (the camera read once for it); true when a ray reached the pass's
  // threshold. Public for the benchmarks.
  bool ScanRow();

 private:
  static std::vector<float> DefaultRows();
  platform::media::Camera* Cam();
  void BeginPass();
  // The distance CastOcclusionRay reports for a ray already built.
  [[nodiscard]] int Cast(const engine::Ray& ray) const;

  engine::Ref<platform::media::Camera> camera;
};

}  // namespace gz
