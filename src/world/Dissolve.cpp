/*
 * Gives a renderer found under the owner a material of its own, named after the owner's object.
 */
#include "world/Dissolve.h"

#include <string>

#include "platform/media/Renderer.h"

namespace gz {

platform::media::Material* OwnMaterial(engine::Component& owner) {
  auto* renderer = owner.GetComponentInChildren<platform::media::Renderer>(true);
  if (!renderer) return nullptr;
  const platform::media::Material* shared = renderer->material.Get();
  // The old material is still needed for its shader and properties, so the renderer is switched
  // over last; each call makes another instance.
  auto& own = platform::media::Material::Create(shared ? shared->shaderName : std::string("Dissolve"),
                                                owner.gameObject().name + " (Instance)");
  if (shared) own.CopyPropertiesFromMaterial(*shared);
  renderer->material = &own;
  return &own;
}

}  // namespace gz
