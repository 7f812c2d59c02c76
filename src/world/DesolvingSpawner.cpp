/*
 * Lowers a dissolve amount each frame and writes it to a material that Start makes for this object
 * alone. Without a renderer there is no material, yet the amount still runs down.
 */
#include "world/DesolvingSpawner.h"

#include <algorithm>

#include "platform/engine/Reflection.h"
#include "world/Dissolve.h"

namespace gz {

void DesolvingSpawner::Start() {
  m_Mat = OwnMaterial(*this);
}

void DesolvingSpawner::Update() {
  // The clamp holds it at 0; at 0.1 a second, going down from 1 takes ten seconds.
  m_fTime = std::max(0.0f, m_fTime - engine::Time::deltaTime() * m_fDestruktionSpeed);
  if (auto* mat = m_Mat.Get()) mat->SetFloat(kDissolveProperty, m_fTime);
}

namespace {
const bool bound = engine::Bind<DesolvingSpawner>("DesolvingSpawner")
                       .Field("m_fDestruktionSpeed", &DesolvingSpawner::m_fDestruktionSpeed)
                       .Field("m_Mat", &DesolvingSpawner::m_Mat)
                       .Field("m_fTime", &DesolvingSpawner::m_fTime);
}  // namespace

}  // namespace gz
