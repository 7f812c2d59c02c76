#include "menu/WeightedRandomBag.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {
namespace engine = platform::engine;
// The form the lottery draws its cells from: a bag of cell numbers.
using Bag = WeightedRandomBag<int>;
const bool bagBound = engine::BindRecord<Bag>("WeightedRandomBag")
                          .Field("entries", &Bag::entries)
                          .Field("accumulatedWeight", &Bag::accumulatedWeight)
                          .Field("rand", &Bag::rand);
const bool entryBound = engine::BindRecord<Bag::Entry>("Entry")
                            .Field("accumulatedWeight", &Bag::Entry::accumulatedWeight)
                            .Field("item", &Bag::Entry::item);
}  // namespace
}  // namespace gz
