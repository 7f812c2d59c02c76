/*
 * Counts damage against a prop's hit points and breaks it once they reach zero. The breaking hit
 * first runs the objective action chosen by the object's name, if the tag asks for it, then the
 * particles and sound, and last sets the flag that keeps later hits from repeating any of this.
 * References that are not set are skipped, so a plain prop needs none of the objective fields.
 */
#include "platform/fps/BreakableObject.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/GameHooks.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"

namespace platform::fps {
namespace {
using ui::Show;

// Hands the body over to the physics simulation; a missing object or body is ignored.
void Free(const engine::Ref<engine::GameObject>& object) {
  if (engine::GameObject* g = object.Get())
    if (auto* body = g->GetComponent<physics::Rigidbody>()) body->isKinematic = false;
}
}  // namespace

void BreakableObject::ApplyDamage(float damage) {
  // Keeps negative damage from healing the prop.
  if (damage <= 0.0f) return;
  hitPoints -= damage;
  // Exactly zero breaks: with 20 points, a second hit of 10 does it. Hits on a broken prop still
  // lower the points.
  if (hitPoints > 0.0f || broken) return;
  if (CompareTag("Flesh")) ActByName();
  // The emission rate serves as the size of the single burst.
  if (auto* particles = breakParticles.Get())
    particles->Emit(engine::math::RoundToInt(particles->emissionRate));
  if (auto* audio = GetComponent<media::AudioSource>()) {
    const float scale = engine::Time::timeScale();
    // Pitch follows the time scale, so the sound deepens in slow motion: at 0.5 it lies between
    // 0.475 and 0.5.
    audio->pitch = engine::Random::Range(0.95f * scale, scale);
    audio->Play();
  }
  broken = true;
}

void BreakableObject::ActByName() {
  // May be null; the scene changes below still happen, and only the objective calls are skipped.
  LevelObjectives* objectives = HookOf<LevelObjectives>(dialogueControl.Get());
  const std::string& name = gameObject().name;
  if (name == "radar") {
    Free(zombieCount);
    if (objectives) objectives->OnObjectiveComplete();
    Show(laserOff, false);
    Show(radarOn, true);
    gameObject().tag = "Terminals";
  } else if (name == "laser") {
    Free(zombieCount);
    if (objectives) objectives->OnLevelCleared();
    Show(laserOff, false);
    gameObject().tag = "Terminals";
  } else if (name == "flag") {
    Show(laserOff, false);
    Show(radarOn, true);
    Show(shootParticles, false);
    // Only the completion depends on the saved level; the switches above apply on any level.
    if (engine::PlayerPrefs::GetInt("LevelCount") == kFlagLevel && objectives)
      objectives->OnObjectiveComplete();
  } else if (name == "flag1") {
    Show(laserOff, false);
    Show(radarOn, true);
    Show(shootParticles, false);
    Show(zombieCount, true);
    if (objectives) objectives->OnObjectiveComplete();
  } else if (name == "flag2") {
    Show(laserOff, false);
    Show(shootParticles, false);
    if (objectives) objectives->OnLevelCleared();
  }
}

namespace {
const bool bound = engine::Bind<BreakableObject>("BreakableObject")
                       .Field("hitPoints", &BreakableObject::hitPoints)
                       .Field("broken", &BreakableObject::broken)
                       .Field("breakParticles", &BreakableObject::breakParticles)
                       .Field("shootParticles", &BreakableObject::shootParticles)
                       .Field("laserOff", &BreakableObject::laserOff)
                       .Field("radarOn", &BreakableObject::radarOn)
                       .Field("zombieCount", &BreakableObject::zombieCount)
                       .Field("dialogueControl", &BreakableObject::dialogueControl)
                       .Operation("ApplyDamage", &BreakableObject::ApplyDamage);
}  // namespace

}  // namespace platform::fps
