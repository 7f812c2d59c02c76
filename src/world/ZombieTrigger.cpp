/*
 * Drives the pod's animator from bodies on the enemy layer. Two independent latches, stay and
 * exit, limit how often it is told to open and to close: each handler clears its own latch and
 * starts a coroutine that sets it again after a wait.
 */
#include "world/ZombieTrigger.h"

#include "platform/engine/Reflection.h"

namespace gz {

void ZombieTrigger::OnTriggerStay(platform::physics::Collider& other) {
  if (other.gameObject().layer != kEnemyLayer || !stay) return;
  if (auto* animator = podAnimator.Get()) animator->SetBool("state", true);
  stay = false;
  StartCoroutine(delaySpawn());
}

void ZombieTrigger::OnTriggerExit(platform::physics::Collider& other) {
  if (other.gameObject().layer != kEnemyLayer || !exit) return;
  if (auto* animator = podAnimator.Get()) animator->SetBool("state", false);
  // A leave during the wait is dropped, not queued: after a close at 0 s, one at 3 s changes
  // nothing.
  exit = false;
  StartCoroutine(delaySpawn1());
}

engine::Routine ZombieTrigger::delaySpawn() {
  co_await engine::WaitForSeconds{kOpenWait};
  stay = true;
}

engine::Routine ZombieTrigger::delaySpawn1() {
  co_await engine::WaitForSeconds{kCloseWait};
  exit = true;
}

namespace {
const bool bound = engine::Bind<ZombieTrigger>("ZombieTrigger")
                       .Field("podAnimator", &ZombieTrigger::podAnimator)
                       .Field("stay", &ZombieTrigger::stay)
                       .Field("exit", &ZombieTrigger::exit)
                       .Operation("delaySpawn", &ZombieTrigger::delaySpawn)
                       .Operation("delaySpawn1", &ZombieTrigger::delaySpawn1);
}  // namespace

}  // namespace gz
