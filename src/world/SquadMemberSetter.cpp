/*
 * Hands the bound list of followers to the captain once, as the object awakes; without a captain
 * it does nothing.
 */
#include "world/SquadMemberSetter.h"

#include "platform/engine/Reflection.h"

namespace gz {

void SquadMemberSetter::Awake() {
  if (auto* leader = captain.Get()) leader->SetSquadMembers(squadMembers);
}

namespace {
const bool bound = engine::Bind<SquadMemberSetter>("SquadMemberSetter")
                       .Field("captain", &SquadMemberSetter::captain)
                       .Field("squadMembers", &SquadMemberSetter::squadMembers);
}  // namespace

}  // namespace gz
