/*
 * Gives a dissolve effect the material instance of the renderer found at or below its object.
 */
#include "world/Dissolve.h"

#include "platform/media/Renderer.h"

namespace gz {

platform::media::Material* OwnMaterial(engine::Component& owner) {
  auto* renderer = owner.GetComponentInChildren<platform::media::Renderer>(true);
  return renderer ? &renderer->InstancedMaterial("Dissolve") : nullptr;
}

}  // namespace gz
