#include "menu/BoxAnim.h"

#include <string>

#include "menu/LootReward.h"
#include "platform/engine/Reflection.h"

namespace gz {
namespace {}  // namespace

void BoxAnim::Start() {
  if (!dialogue) dialogue = LootReward::FindDialogue();
}

void BoxAnim::OnTriggerEnter(platform::physics::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (auto* animator = boxAnim.Get()) animator->SetEnabled(true);
  // Every entry starts its own routine, as the box has no guard of its own.
  StartCoroutine(waitBox());
}

engine::Routine BoxAnim::waitBox() {
  co_await engine::WaitForSeconds{kAnimationTime};
  if (auto* next = nextBomb.Get()) next->SetActive(true);
  // NOTE: deactivating the box stops its routines from the next suspension on; this one ends here.
  gameObject().SetActive(false);
  if (auto* d = door.Get()) d->SetActive(true);
  const bool cleared = gameObject().name == kFinalName;
  const std::string_view handler = cleared ? "OnLevelCleared" : "OnObjectiveComplete";
  engine::Log::Info("BoxAnim " + gameObject().name + ": " + std::string(handler));
  LootReward::TellDialogue(dialogue.Get(), handler);
}

namespace {
const bool bound = engine::Bind<BoxAnim>("BoxAnim")
                       .Field("boxAnim", &BoxAnim::boxAnim)
                       .Field("nextBomb", &BoxAnim::nextBomb)
                       .Field("door", &BoxAnim::door)
                       .Field("dialogue", &BoxAnim::dialogue)
                       .Operation("waitBox", &BoxAnim::waitBox);
}  // namespace

}  // namespace gz
