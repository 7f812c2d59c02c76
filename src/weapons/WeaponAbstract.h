/*
 * Wraps one set of weapon description records, grouped by category.
 */
#pragma once
#include "weapons/WeaponsType.h"

namespace gz {

struct WeaponAbstract {
  WeaponsType weapons;
};

}  // namespace gz
