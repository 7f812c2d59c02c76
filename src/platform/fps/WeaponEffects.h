#pragma once
#include <cstddef>
#include <deque>

#include "platform/engine/Engine.h"

namespace platform::physics {
class Collider;
}

namespace platform::fps {

// The tracers and impact marks of shots, on the player's weapon object. Headless it records what
// it was asked to draw; the window build draws from the same record.
class WeaponEffects final : public engine::Component {
 public:
  int tracersDrawn = 0;
  int impactsShown = 0;
  engine::Vector3 lastTracerStart{0.0f};
  engine::Vector3 lastTracerDirection{0.0f};
  engine::Vector3 lastImpactPoint{0.0f};
  engine::Vector3 lastImpactNormal{0.0f};
  int lastImpactLayer = -1;

  // A bullet tracer from `position` along `direction`, starting `tracerOffset` along it.
  void BulletTracers(const engine::Vector3& direction, const engine::Vector3& position, float tracerOffset,
                     bool playerTracer, bool thirdPerson);
  // The mark and particles of a shot landing on `hitCollider`.
  void ImpactEffects(const physics::Collider* hitCollider, const engine::Vector3& hitPoint, bool npcHit,
                     bool isMeleeAttack, const engine::Vector3& hitNormal);

  // What the window draws: the tracers and impact marks of the last kMarkSeconds of game time,
  // oldest first. A tracer runs from `from` to `to`; an impact sits at `to`, facing `normal`.
  struct Mark {
    engine::Vector3 from{0.0f};
    engine::Vector3 to{0.0f};
    engine::Vector3 normal{0.0f};
    float time = 0.0f;
    bool impact = false;
  };
  static constexpr float kMarkSeconds = 1.0f;
  static constexpr std::size_t kMaxMarks = 64;   // a shotgun's pellets at full rate stay well under it
  static constexpr float kTracerLength = 30.0f;  // metres, of a tracer that knows only its direction
  [[nodiscard]] const std::deque<Mark>& RecentMarks() const noexcept { return marks; }

  // A shot of the player's own weapon, from the muzzle to where it stopped: its tracer, and its
  // impact where it hit. Apart from the counts above, which are the shots of the enemies.
  void PlayerShot(const engine::Vector3& from, const engine::Vector3& to, bool hit,
                  const engine::Vector3& normal);

 private:
  void Keep(const Mark& mark);
  std::deque<Mark> marks;
};

}  // namespace platform::fps
