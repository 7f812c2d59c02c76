/*
 * Looks up animation parameters and edits the ordered trigger record, and appends the names of
 * clips started by the legacy player. Names that were never set read as false.
 */
#include "platform/media/Animator.h"

#include <algorithm>

#include "platform/engine/Reflection.h"

namespace platform::media {
bool Animator::GetBool(std::string_view name) const {
  auto it = bools.find(name);
  return it != bools.end() && it->second;
}

void Animator::ResetTrigger(std::string_view name) {
  auto it = std::find(triggers.rbegin(), triggers.rend(), name);
  // Erases only the latest match: A, B, A becomes A, B. A reverse iterator's base() is one element
  // further on, hence the std::next.
  if (it != triggers.rend()) triggers.erase(std::next(it).base());
}

bool Animator::WasTriggered(std::string_view name) const {
  return std::find(triggers.begin(), triggers.end(), name) != triggers.end();
}

bool Animation::Play(std::string_view name) {
  if (name.empty()) return false;
  played.emplace_back(name);
  return true;
}

namespace {
const bool boundAnimator = engine::Bind<Animator>("Animator").Field("speed", &Animator::speed).Field(
    "state", &Animator::state);
const bool boundAnimation = engine::Bind<Animation>("Animation").Field("clip", &Animation::clip);
}  // namespace

}  // namespace platform::media
