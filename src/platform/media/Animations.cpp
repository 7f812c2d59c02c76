/*
 * Steps the live, active animators first and then the legacy animations by the same frame times.
 */
#include "platform/media/Animations.h"

#include "platform/media/Animator.h"

namespace platform::media {

void Animations::Animate() {
  const float scaled = engine::Time::deltaTime(), unscaled = engine::Time::unscaledDeltaTime();
  // By index: an animation may show an object whose animator joins meanwhile.
  for (std::size_t i = 0; i < animators.size(); ++i)
    if (Animator* a = animators[i].Get(); a && a->isActiveAndEnabled()) a->Animate(scaled, unscaled);
  for (std::size_t i = 0; i < animations.size(); ++i)
    if (Animation* a = animations[i].Get(); a && a->isActiveAndEnabled()) a->Animate(scaled, unscaled);
  // Null references go only after both loops, so no entry shifts under a running index; inactive
  // or disabled objects keep their place.
  std::erase_if(animators, [](const engine::Ref<Animator>& a) { return !a; });
  std::erase_if(animations, [](const engine::Ref<Animation>& a) { return !a; });
}

}  // namespace platform::media
