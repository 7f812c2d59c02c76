/*
 * Compares the emitter's live particle count with the one stored last frame and plays the sound
 * when it has risen. A rise from 3 to 5 plays once, not twice.
 */
#include "world/ParticleSound.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace engine = platform::engine;

void ParticleSound::Update() {
  const platform::media::ParticleSystem* particles = emitter.Get();
  if (!particles) return;
  if (particles->particleCount > particleNum) {
    if (auto* audio = GetComponent<platform::media::AudioSource>()) {
      audio->clip = OnBirthSound;
      audio->Play();  // restarts it when it is still playing
    }
  }
  // Stored after the comparison, and on falls too, so the next rise is measured from the latest
  // count.
  particleNum = particles->particleCount;
}

namespace {
const bool bound = engine::Bind<ParticleSound>("ParticleSound")
                       .Field("OnBirthSound", &ParticleSound::OnBirthSound)
                       .Field("emitter", &ParticleSound::emitter)
                       .Field("particleNum", &ParticleSound::particleNum);
}  // namespace

}  // namespace gz
