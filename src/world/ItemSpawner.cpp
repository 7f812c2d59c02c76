#include "world/ItemSpawner.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/store/Saturating.h"
#include "progress/PrefKeys.h"

namespace gz {
namespace engine = platform::engine;

namespace {
using Item = engine::Ref<engine::GameObject> ItemSpawner::*;

// Place k (1-6) of the cycle: the item and the highest roll that drops it.
struct Drop {
  Item item;
  int upTo;
};
struct CyclePlace {
  Drop levels4And11;
  Drop otherLevels;
};
constexpr CyclePlace kCyclePlaces[ItemSpawner::kCycle] = {
    {{&ItemSpawner::medikit, 79}, {&ItemSpawner::cash, 49}},
    {{&ItemSpawner::bullet, 39}, {&ItemSpawner::bullet, 39}},
    {{&ItemSpawner::bottle, 79}, {&ItemSpawner::cash, 49}},
    {{&ItemSpawner::bullet, 39}, {&ItemSpawner::bullet, 39}},
    {{&ItemSpawner::medikit, 79}, {&ItemSpawner::cash, 49}},
    {{&ItemSpawner::crate, 79}, {&ItemSpawner::health, 39}},
};
}  // namespace

engine::GameObject* ItemSpawner::Choose(int count, int level, int roll) const {
  if (count < 1 || count > kCycle) return nullptr;
  const CyclePlace& place = kCyclePlaces[count - 1];
  const Drop& drop = level == 4 || level == 11 ? place.levels4And11 : place.otherLevels;
  return roll <= drop.upTo ? (this->*drop.item).Get() : nullptr;
}

void ItemSpawner::Start() {
  levelNumber = engine::PlayerPrefs::GetInt(keys::kLevelCount);
  Rand = engine::Random::Range(1, 100);
  counterItem = platform::store::SaturatingAdd(counterItem.Get(), 1);
  if (engine::GameObject* item = Choose(counterItem, levelNumber, Rand)) {
    item->SetActive(true);
    // A free object of the scene where it hangs, so it stays when the body is removed.
    item->transform().SetParent(nullptr, true);
  }
  // The cycle restarts at six whether or not the sixth kill dropped anything.
  if (counterItem == kCycle) counterItem = 0;
}

namespace {
const bool bound = engine::Bind<ItemSpawner>("ItemSpawner")
                       .Field("bullet", &ItemSpawner::bullet)
                       .Field("health", &ItemSpawner::health)
                       .Field("cash", &ItemSpawner::cash)
                       .Field("bottle", &ItemSpawner::bottle)
                       .Field("medikit", &ItemSpawner::medikit)
                       .Field("crate", &ItemSpawner::crate)
                       .Field("Rand", &ItemSpawner::Rand)
                       .Field("levelNumber", &ItemSpawner::levelNumber)
                       .Static("counterItem", [] { return &ItemSpawner::counterItem; });
}  // namespace

}  // namespace gz
