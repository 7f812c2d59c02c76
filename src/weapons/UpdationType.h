/*
 * Groups upgrade records into six independent lists, one per weapon category; each starts empty
 * and may differ in length.
 */
#pragma once
#include <vector>

#include "weapons/Updations.h"

namespace gz {

struct UpdationType {
  std::vector<Updations> meleeWeapons;
  std::vector<Updations> pistolWeapons;
  std::vector<Updations> rifleWeapons;
  std::vector<Updations> miniWeapons;
  std::vector<Updations> shotWeapons;
  std::vector<Updations> sniperWeapons;
};

}  // namespace gz
