#pragma once
#include <cstdint>
#include <string_view>

#include "platform/engine/Engine.h"

namespace platform::fps {

// The few things the player package needs from the game. The game's components implement them;
// the package finds them through the engine (GetComponent works on these interfaces too), so it
// never names a game class or member in a string.

// The level's fire mode.
class FireMode {
 public:
  // True when the weapon in hand shoots whatever the aim ray finds, without the fire button.
  [[nodiscard]] virtual bool AutomaticFire() const = 0;

 protected:
  ~FireMode() = default;
};

// The level's one-shot requests, raised by its HUD buttons; reading one clears it.
class LevelRequests {
 public:
  virtual bool TakeGrenadeRequest() = 0;    // read as a grenade-throw press
  virtual bool TakeInjectionRequest() = 0;  // read as a bullet-time toggle

 protected:
  ~LevelRequests() = default;
};

// The weapon rig the weapons and the camera report to.
class WeaponRig {
 public:
  virtual void StartReload() = 0;  // the weapon in hand began loading: lower and raise it
  virtual void StopReload() = 0;
  [[nodiscard]] virtual bool PullingGrenade() const = 0;  // an off-hand grenade pull is on
  virtual void OnGrenadeThrown() = 0;                     // the grenade left the hand
  virtual void OnCameraToggled() = 0;                     // first / third person view changed

 protected:
  ~WeaponRig() = default;
};

// What the player did that the level's tutorial may wait for.
enum class PlayerAction { AimAtEnemy, Zoom, Fire, Move, NextWeapon, ThrowGrenade };

// The level's tutorial. The package reports an action in every frame in which it happens; the
// tutorial keeps only the actions it waits for, and takes them in its own update.
class Tutorial {
 public:
  // Waiting for the action: reports of anything else are dropped, so a costly check can be skipped.
  [[nodiscard]] virtual bool Awaits(PlayerAction action) const = 0;
  virtual void Report(PlayerAction action) = 0;
  // Reported and not yet taken by the tutorial.
  [[nodiscard]] virtual bool Reported(PlayerAction action) const = 0;

 protected:
  ~Tutorial() = default;
};

// The level's objective dialogue, told of kills and of objective props that break.
class LevelObjectives {
 public:
  virtual void OnObjectiveComplete() = 0;
  virtual void OnLevelCleared() = 0;
  virtual void OnXpIncrease() = 0;  // one enemy killed

 protected:
  ~LevelObjectives() = default;
};

// The component implementing I on `target`, or null.
template <class I>
[[nodiscard]] I* HookOf(engine::Component* target) {
  return dynamic_cast<I*>(target);
}

// The component implementing I on the first active object with the tag, kept while it lives.
// Finding by tag walks the scene: searched again at most once a frame while missing.
template <class I>
class TaggedHook {
 public:
  explicit TaggedHook(std::string_view tag) : tag(tag) {}

  [[nodiscard]] I* Get() {
    if (engine::Component* owner = found.Get()) return HookOf<I>(owner);
    const std::uint64_t frame = engine::Time::frameCount();
    if (frame == lastSearchFrame) return nullptr;
    lastSearchFrame = frame;
    engine::GameObject* object = engine::GameObject::FindWithTag(tag);
    I* hook = object ? object->GetComponent<I>() : nullptr;
    found = dynamic_cast<engine::Component*>(hook);
    return hook;
  }

 private:
  std::string_view tag;
  engine::Ref<engine::Component> found;
  std::uint64_t lastSearchFrame = ~std::uint64_t{0};
};

}  // namespace platform::fps
