#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/fps/WeaponBehavior.h"

namespace gz {

// The rig's slot bookkeeping: which weapon sits in which slot, which slot previous / next reach, how
// many weapons the player carries. Reads only the weapons' carrying flags, so it needs no scene.
class WeaponSlots {
 public:
  using Weapon = platform::fps::WeaponBehavior;

  // Slot i holds bySlot[i]; slot 0 is the empty hand. A null entry is a slot with no weapon.
  void Assign(std::vector<platform::engine::Ref<Weapon>> bySlot) { weapons = std::move(bySlot); }

  // The weapon in a slot, or null outside the list.
  [[nodiscard]] Weapon* At(int slot) const;
  [[nodiscard]] int Size() const noexcept { return static_cast<int>(weapons.size()); }
  [[nodiscard]] int Last() const noexcept { return Size() - 1; }

  // Leaves owned only the empty hand, the two given slots and the last slot.
  void CarryOnly(int primary, int secondary) const;

  // The slot next selects from `current`: upward to the last slot, then from slot 0 up to the
  // second-to-last; `skip` (-1 for none) is passed over. -1 when no other slot qualifies.
  [[nodiscard]] int Next(int current, int skip = -1) const;
  // The slot previous selects: downward to slot 0, then from the last slot downward.
  [[nodiscard]] int Previous(int current) const;

  // Owned weapons counted in the total, the empty hand aside.
  [[nodiscard]] int CountCarried() const;

 private:
  // Owned and reached by previous / next, and not the weapon in hand.
  [[nodiscard]] bool Reachable(int slot, int current) const;

  std::vector<platform::engine::Ref<Weapon>> weapons;
};

}  // namespace gz
