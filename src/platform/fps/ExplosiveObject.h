#pragma once
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace platform::fps {

// A barrel or gas can: it blows up when its hit points run out, hurting what stands near. A mine
// (MineExplosion) is the same prop with one hit point.
class ExplosiveObject : public engine::Component {
 public:
  ExplosiveObject() = default;

  float hitPoints = 30.0f;
  float blastRadius = 5.0f;
  float blastDamage = 60.0f;
  bool exploded = false;

  void ApplyDamage(float damage);
  void Explode();

 protected:
  // Binds the members under a scene name; each bound name binds its own class with it.
  template <class T>
  static bool BindAs(std::string name) {
    engine::Bind<T>(std::move(name))
        .Field("hitPoints", &T::hitPoints)
        .Field("blastRadius", &T::blastRadius)
        .Field("blastDamage", &T::blastDamage)
        .Field("exploded", &T::exploded)
        .Operation("ApplyDamage", &T::ApplyDamage)
        .Operation("Explode", &T::Explode);
    return true;
  }

  explicit ExplosiveObject(float startHitPoints) : hitPoints(startHitPoints) {}

 private:
  static const bool bound;
};

}  // namespace platform::fps
