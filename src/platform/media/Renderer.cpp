/*
 * Holds the working parts of the drawing components: particle counting, rays through the camera's
 * view, the search for the main camera and a renderer's private material. Nothing here draws. The
 * constants at the end register the components' fields for reflection when the program loads.
 */
#include "platform/media/Renderer.h"

#include <cmath>

#include "platform/engine/Reflection.h"

namespace platform::media {
// Zero and negative counts are ignored, so emittedTotal is not lowered here. Clear resets only
// particleCount.
void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  particleCount += count;
  emittedTotal += count;
}

engine::Ray Camera::ViewportPointToRay(const engine::Vector3& viewport) const {
  // Half the vertical angle gives the half height of the view at distance 1. At 60 degrees that is
  // 0.577, so viewport (1, 0.5) with aspect 16:9 gives x = 1.026 and y = 0; the centre (0.5, 0.5)
  // looks straight along local z.
  const float tanHalf = std::tan(fieldOfView * 0.5f * engine::math::kDeg2Rad);
  const float x = (viewport.x * 2.0f - 1.0f) * tanHalf * aspect;
  const float y = (viewport.y * 2.0f - 1.0f) * tanHalf;
  const engine::Vector3 local = glm::normalize(engine::Vector3(x, y, 1.0f));
  const engine::Transform& t = transform();
  return engine::Ray{t.position(), glm::normalize(t.TransformDirection(local))};
}

Material& Renderer::InstancedMaterial(std::string_view shaderIfNone) {
  // The instance is reused only while it is still the material drawn with and was made by this
  // very renderer. A copied renderer fails the address test, and one given another material fails
  // the last test; both get a new instance below.
  if (Material* own = instance.Get(); own && instanceFor == this && material.Get() == own) return *own;
  const Material* shared = material.Get();
  // The new material takes the shared one's shader, and the properties follow; shaderIfNone counts
  // only when there is no material.
  auto& own = Material::Create(shared ? std::string_view(shared->shaderName) : shaderIfNone,
                               gameObject().name + " (Instance)");
  if (shared) own.CopyPropertiesFromMaterial(*shared);
  // All three are set together, since the test at the top needs them to agree on the next call.
  material = &own;
  instance = &own;
  instanceFor = this;
  return own;
}

Camera* Camera::main() {
  // Tagged objects without a camera, or with a disabled one, are passed over.
  for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("MainCamera"))
    if (auto* cam = g->GetComponent<Camera>(); cam && cam->enabled()) return cam;
  return nullptr;
}

namespace {
const bool boundRenderer = engine::Bind<Renderer>("Renderer").Field("material", &Renderer::material);
const bool boundMesh = engine::Bind<MeshRenderer>("MeshRenderer")
                           .Field("material", &MeshRenderer::material)
                           .Field("shape", &MeshRenderer::shape)
                           .Field("color", &MeshRenderer::color);
const bool boundLight = engine::Bind<Light>("Light")
                            .Field("type", &Light::type)
                            .Field("intensity", &Light::intensity)
                            .Field("range", &Light::range)
                            .Field("color", &Light::color);
const bool boundParticles = engine::Bind<ParticleSystem>("ParticleSystem")
                                .Field("emissionRate", &ParticleSystem::emissionRate)
                                .Field("particleCount", &ParticleSystem::particleCount)
                                .Field("emittedTotal", &ParticleSystem::emittedTotal)
                                .Field("playing", &ParticleSystem::playing);
const bool boundCamera = engine::Bind<Camera>("Camera")
                             .Field("farClipPlane", &Camera::farClipPlane)
                             .Field("nearClipPlane", &Camera::nearClipPlane)
                             .Field("aspect", &Camera::aspect)
                             .Field("fieldOfView", &Camera::fieldOfView)
                             .Field("layerCullDistances", &Camera::layerCullDistances)
                             .Field("layerCullSpherical", &Camera::layerCullSpherical);
}  // namespace

}  // namespace platform::media
