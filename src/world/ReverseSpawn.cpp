#include "world/ReverseSpawn.h"

#include "platform/engine/Reflection.h"
#include "world/Dissolve.h"

namespace gz {

void ReverseSpawn::Start() {
  m_Mat = OwnMaterial(*this);
}

void ReverseSpawn::Update() {
  m_fTime -= engine::Time::deltaTime() * m_fDestruktionSpeed;
  // NOTE: clamped once only; afterwards the amount goes on below 0, which the shader shows as fully in.
  if (m_fTime <= 0.0f && once) {
    m_fTime = 0.0f;
    once = false;
  }
  if (auto* mat = m_Mat.Get()) mat->SetFloat(kDissolveProperty, m_fTime);
}

namespace {
const bool bound = engine::Bind<ReverseSpawn>("ReverseSpawn")
                       .Field("m_fDestruktionSpeed", &ReverseSpawn::m_fDestruktionSpeed)
                       .Field("m_Mat", &ReverseSpawn::m_Mat)
                       .Field("m_fTime", &ReverseSpawn::m_fTime)
                       .Field("once", &ReverseSpawn::once);
}  // namespace

}  // namespace gz
