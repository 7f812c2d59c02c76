#pragma once
#include <vector>

#include "platform/ai/Squad.h"
#include "platform/engine/Engine.h"

namespace gz {
namespace engine = platform::engine;

// Gives a squad placed in a scene its formation: the captain takes its followers when the
// object is created, so the squad moves as one.
class SquadMemberSetter final : public engine::Component {
 public:
  engine::Ref<platform::ai::SquadCaptain> captain;
  std::vector<engine::Ref<platform::ai::FormationFollower>> squadMembers;

  void Awake() override;
};

}  // namespace gz
