#pragma once
#include <cstdint>

namespace gz {

// Plain upgrade description record; the upgrade costs the game uses live in its own tables.
struct Updations {
  std::int32_t UpLevel1 = 0;
  std::int32_t UpLevel2 = 0;
  std::int32_t UpLevel3 = 0;
  std::int32_t cash1 = 0;
  std::int32_t cash2 = 0;
  std::int32_t cash3 = 0;
  std::int32_t damage1 = 0;
  std::int32_t damage2 = 0;
  std::int32_t damage3 = 0;
  std::int32_t range1 = 0;
  std::int32_t range2 = 0;
  std::int32_t range3 = 0;
  std::int32_t barrel1 = 0;
  std::int32_t barrel2 = 0;
  std::int32_t barrel3 = 0;
  std::int32_t PowerLevel1 = 0;
  std::int32_t PowerLevel2 = 0;
  std::int32_t PowerLevel3 = 0;
};

}  // namespace gz
