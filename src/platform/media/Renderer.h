#pragma once
#include <array>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"

namespace platform::media {

enum class PrimitiveShape { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// Draws its object; `enabled` is the component's own flag.
class Renderer : public engine::Component {
 public:
  engine::Ref<Material> material;

  // The renderer's own instance of its material, made from the one it draws with (or a fresh one
  // of `shaderIfNone`) on the first call and returned by later ones, so every component of the
  // object that changes it changes what this renderer draws, and no other object's picture. A copy
  // of the renderer makes its own.
  Material& InstancedMaterial(std::string_view shaderIfNone);

 private:
  engine::Ref<Material> instance;
  const Renderer* instanceFor = nullptr;  // compared only: a copy carries its original's address
};

// A primitive shape in a colour: every world object of the built scenes carries one, so the
// window build can draw scenes as they are built.
class MeshRenderer final : public Renderer {
 public:
  PrimitiveShape shape = PrimitiveShape::Cube;
  engine::Color color{0.7f, 0.7f, 0.7f, 1.0f};
};

enum class LightType { Spot, Point, Directional };

class Light final : public engine::Component {
 public:
  LightType type = LightType::Point;
  float intensity = 1.0f;
  float range = 10.0f;
  engine::Color color{};
};

class ParticleSystem final : public engine::Component {
 public:
  float emissionRate = 10.0f;  // particles per second
  int particleCount = 0;       // live particles (headless: every emitted one until Clear)
  int emittedTotal = 0;
  bool playing = false;

  void Emit(int count);
  void Play() { playing = true; }
  void Stop() { playing = false; }
  void Clear() { particleCount = 0; }
  [[nodiscard]] bool isPlaying() const { return playing; }
};

class Camera final : public engine::Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float aspect = 16.0f / 9.0f;
  std::array<float, 32> layerCullDistances{};  // 0 = the far clip plane applies
  bool layerCullSpherical = false;

  // Viewport point (0..1 from the bottom left) to a ray from the camera into the scene.
  [[nodiscard]] engine::Ray ViewportPointToRay(const engine::Vector3& viewport) const;
  // The enabled camera on the first active object tagged "MainCamera".
  [[nodiscard]] static Camera* main();
};

}  // namespace platform::media
