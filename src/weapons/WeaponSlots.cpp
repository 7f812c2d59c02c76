/*
 * Answers slot queries over the weapon list and clears ownership in it. Weapons are reached
 * through At, which turns a slot outside the list or without a weapon into null, so the loops need
 * no bounds check of their own. With an empty list the searches return -1.
 */
#include "weapons/WeaponSlots.h"

namespace gz {

WeaponSlots::Weapon* WeaponSlots::At(int slot) const {
  if (slot < 0 || slot >= Size()) return nullptr;
  return weapons[static_cast<std::size_t>(slot)].Get();
}

void WeaponSlots::CarryOnly(int primary, int secondary) const {
  const int last = Last();
  // Clears flags only: a given slot that was not owned stays so.
  for (int i = 1; i <= last; ++i)
    if (i != primary && i != secondary && i != last)
      if (Weapon* w = At(i)) w->owned = false;
}

bool WeaponSlots::Reachable(int slot, int current) const {
  if (slot == current) return false;
  const Weapon* w = At(slot);
  return w && w->owned && w->cycleEligible;
}

int WeaponSlots::Next(int current, int skip) const {
  const int last = Last();
  auto reachable = [&](int slot) { return slot != skip && Reachable(slot, current); };
  for (int i = current; i <= last; ++i)
    if (reachable(i)) return i;
  // With five slots and current 3, the first loop tries 3 and 4, this one 0 to 3; Reachable
  // rejects 3 itself both times.
  for (int i = 0; i < last; ++i)
    if (reachable(i)) return i;
  return -1;
}

int WeaponSlots::Previous(int current) const {
  for (int i = current; i >= 0; --i)
    if (Reachable(i, current)) return i;
  for (int i = Last(); i >= 0; --i)
    if (Reachable(i, current)) return i;
  return -1;
}

int WeaponSlots::CountCarried() const {
  int total = 0;
  for (int i = 1; i <= Last(); ++i)
    if (const Weapon* w = At(i); w && w->owned && w->countedInTotal) ++total;
  return total;
}

}  // namespace gz
