#pragma once
#include <vector>

#include "platform/engine/Engine.h"

namespace platform::ai {

class FormationFollower;

// The leader of a squad of soldiers: its followers keep their places around it and take on what
// it hunts.
class SquadCaptain final : public engine::Component {
 public:
  std::vector<engine::Ref<FormationFollower>> squadMembers;

  // Takes the list and tells each member who leads it.
  void SetSquadMembers(const std::vector<engine::Ref<FormationFollower>>& members);
};

// A soldier that walks in formation: while it hunts nothing it keeps `formationOffset` from its
// captain, in the captain's frame.
class FormationFollower final : public engine::Component {
 public:
  engine::Ref<SquadCaptain> captain;
  engine::Vector3 formationOffset{0.0f};
  bool offsetSet = false;  // false: the offset is taken from where it stands when it joins

  void Join(SquadCaptain& leader);
  [[nodiscard]] engine::Vector3 Place() const;
};

}  // namespace platform::ai
