/*
 * Passes physics enter and exit events on to the gate as requests, which the gate may drop; with
 * no gate set they do nothing.
 */
#include "world/GateTrigger.h"

#include "platform/engine/Reflection.h"
#include "world/GateControl.h"

namespace gz {

void GateTrigger::OnTriggerEnter(platform::physics::Collider& /*other*/) {
  if (GateControl* g = gate.Get()) g->Open();
}

void GateTrigger::OnTriggerExit(platform::physics::Collider& /*other*/) {
  if (GateControl* g = gate.Get()) g->Close();
}

namespace {
const bool bound = engine::Bind<GateTrigger>("GateTrigger").Field("gate", &GateTrigger::gate);
}  // namespace

}  // namespace gz
