/*
 * Wraps one set of upgrade records, grouped by weapon category.
 */
#pragma once
#include "weapons/UpdationType.h"

namespace gz {

struct UpdationAbstract {
  UpdationType weapons;
};

}  // namespace gz
