#pragma once
#include <vector>

#include "weapons/Weapons.h"

namespace gz {

// Weapon description records by category.
struct WeaponsType {
  std::vector<Weapons> meleeWeapons;
  std::vector<Weapons> pistolWeapons;
  std::vector<Weapons> rifleWeapons;
  std::vector<Weapons> miniWeapons;
  std::vector<Weapons> shotWeapons;
  std::vector<Weapons> sniperWeapons;
};

}  // namespace gz
