#pragma once
#include <cstdint>
#include <string>

namespace gz {

// Plain weapon description record; no operation of the game fills or reads it.
struct Weapons {
  std::string Name;
  std::string Class;
  std::string Type;
  std::string powerScale;
  std::int32_t currentPower = 0;
  std::int32_t maxPower = 0;
  float damage = 0.0f;
  float range = 0.0f;
  float mobility = 0.0f;
  float accuracy = 0.0f;
  float ammo_Capacity = 0.0f;
  bool equiped = false;
  bool Upgradeable = false;
  bool buy = false;
  std::int32_t price = 0;
};

}  // namespace gz
