#include "world/FuelPick.h"

#include "platform/engine/Reflection.h"
#include "platform/store/Saturating.h"

namespace gz {
namespace engine = platform::engine;

void FuelPick::OnTriggerEnter(platform::physics::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // Every entry starts its own wait, as the can has no guard of its own.
  StartCoroutine("waitPick", waitPick());
}

engine::Routine FuelPick::waitPick() {
  co_await engine::WaitForSeconds{kPickDelay};
  // NOTE: deactivating stops this object's routines from their next suspension; this one ends here.
  gameObject().SetActive(false);
  pickBomb = platform::store::SaturatingAdd(pickBomb.Get(), 1);
  if (DialogueController* d = dialogue.Get()) d->OnObjectiveComplete();
}

namespace {
const bool bound = engine::Bind<FuelPick>("FuelPick")
                       .Field("dialogue", &FuelPick::dialogue)
                       .Static("pickBomb", [] { return &FuelPick::pickBomb; })
                       .Operation("waitPick", &FuelPick::waitPick);
}  // namespace

}  // namespace gz
