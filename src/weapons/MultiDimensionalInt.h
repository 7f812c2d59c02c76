/*
 * Plain record of four lists, three numeric and one of scene object references, all empty by
 * default.
 */
#pragma once
#include <vector>

#include "platform/engine/Engine.h"

namespace gz {

struct MultiDimensionalInt {
  std::vector<int> NpcCounts;
  std::vector<int> NpcLoads;
  std::vector<float> NpcDelay;
  std::vector<platform::engine::Ref<platform::engine::GameObject>> NpcTypes;
};

}  // namespace gz
