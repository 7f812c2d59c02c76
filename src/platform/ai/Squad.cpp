/*
 * Ties followers to a captain and works out where each should stand. Joining stores the follower's
 * place in the captain's own frame, and Place turns it back into a world position as the captain
 * moves and turns.
 */
#include "platform/ai/Squad.h"

#include "platform/engine/Reflection.h"

namespace platform::ai {

void SquadCaptain::SetSquadMembers(const std::vector<engine::Ref<FormationFollower>>& members) {
  squadMembers = members;
  for (const auto& member : squadMembers)
    if (FormationFollower* f = member.Get()) f->Join(*this);
}

void FormationFollower::Join(SquadCaptain& leader) {
  captain = &leader;
  if (offsetSet) return;
  const engine::Transform& lead = leader.transform();
  // Undoing the captain's rotation makes the offset turn with it: a follower 2 units behind stays
  // behind when the captain faces about.
  formationOffset = glm::inverse(lead.rotation()) * (transform().position() - lead.position());
  offsetSet = true;
}

engine::Vector3 FormationFollower::Place() const {
  const SquadCaptain* lead = captain.Get();
  // Without a captain it stays put.
  if (!lead) return transform().position();
  const engine::Transform& t = lead->transform();
  return t.position() + t.rotation() * formationOffset;
}

namespace {
const bool captainBound =
    engine::Bind<SquadCaptain>("SquadCaptain").Field("squadMembers", &SquadCaptain::squadMembers);
const bool followerBound = engine::Bind<FormationFollower>("FormationFollower")
                               .Field("captain", &FormationFollower::captain)
                               .Field("formationOffset", &FormationFollower::formationOffset)
                               .Field("offsetSet", &FormationFollower::offsetSet);
}  // namespace

}  // namespace platform::ai
