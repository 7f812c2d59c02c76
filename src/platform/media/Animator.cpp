/*
 * Chooses which clip an object should show and hands the choice to its ClipPlayer every frame.
 * Awake puts the component in the Animations module, whose frame pass then calls Animate; that
 * offers the chosen clip to the player first and advances it after. Choosing again each frame is
 * cheap, since the player ignores a clip it already has.
 */
#include "platform/media/Animator.h"

#include <algorithm>

#include "platform/engine/Reflection.h"
#include "platform/media/Animations.h"

namespace platform::media {
namespace {
AnimationClip* ClipNamed(const engine::GameObject& g, std::string_view name) {
  if (name.empty()) return nullptr;
  for (const auto& held : g.Components())
    if (auto* c = engine::ComponentAs<AnimationClip>(held.get());
        c && c->IsAlive() && c->enabled() && c->clipName == name)
      return c;
  return nullptr;
}
}  // namespace

bool Animator::GetBool(std::string_view name) const {
  auto it = bools.find(name);
  return it != bools.end() && it->second;
}

// Takes back only the latest trigger of that name; earlier ones stay in the record. With a, b, a
// recorded, resetting a leaves a, b.
void Animator::ResetTrigger(std::string_view name) {
  auto it = std::find(triggers.rbegin(), triggers.rend(), name);
  // The base of a reverse iterator lies one past its element, so it is stepped once to erase the
  // one found.
  if (it != triggers.rend()) triggers.erase(std::next(it).base());
}

bool Animator::WasTriggered(std::string_view name) const {
  return std::find(triggers.begin(), triggers.end(), name) != triggers.end();
}

// One pass over the object's components, with no list made: every animator asks each frame.
AnimationClip* Animator::ChosenClip() const {
  AnimationClip* fallback = nullptr;
  AnimationClip* named = nullptr;
  for (const auto& held : gameObject().Components()) {
    auto* c = engine::ComponentAs<AnimationClip>(held.get());
    if (!c || !c->IsAlive() || !c->enabled()) continue;
    if (!c->parameter.empty()) {
      // A bool never set reads as false, so a clip waiting for false plays from the start. A match
      // returns at once, ahead of a named clip found earlier.
      if (GetBool(c->parameter) == c->value) return c;
    } else if (!fallback) {
      fallback = c;
    }
    // A clip whose parameter did not match can still be picked here by its name.
    if (!named && !state.empty() && c->clipName == state) named = c;
  }
  return named ? named : fallback;
}

void Animator::Awake() {
  engine::Engine::Current().GetModule<Animations>().Add(*this);
}

void Animator::Animate(float scaled, float unscaled) {
  clips.Play(ChosenClip());
  clips.Advance(scaled * speed, unscaled * speed);
}

bool Animation::Play(std::string_view name) {
  if (name.empty()) return false;
  // The clip already playing goes on: scripts that play it every frame keep one entry.
  if (played.empty() || played.back() != name) played.emplace_back(name);
  return true;
}

void Animation::Awake() {
  engine::Engine::Current().GetModule<Animations>().Add(*this);
}

// The restart makes the next Animate begin the clip again even when its name is already the last
// entry in played.
void Animation::OnEnable() {
  clips.Restart();
  if (playAutomatically) Play();
}

void Animation::Animate(float scaled, float unscaled) {
  clips.Play(played.empty() ? nullptr : ClipNamed(gameObject(), played.back()));
  clips.Advance(scaled, unscaled);
}

namespace {
const bool boundAnimator =
    engine::Bind<Animator>("Animator").Field("speed", &Animator::speed).Field("state", &Animator::state);
const bool boundAnimation = engine::Bind<Animation>("Animation")
                                .Field("clip", &Animation::clip)
                                .Field("playAutomatically", &Animation::playAutomatically);
}  // namespace

}  // namespace platform::media
