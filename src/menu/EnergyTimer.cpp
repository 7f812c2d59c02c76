/*
 * Start stores the moment the hour begins, and Update measures against that stored date every
 * frame, so no running counter is kept. Update shows the balances first, then takes one of three
 * ways out: energy already full, hour over, or time still to show. The first two both leave the
 * clock at zero.
 */
#include "menu/EnergyTimer.h"

#include <cmath>
#include <string>

#include "menu/StoredValues.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "progress/PrefKeys.h"
#include "progress/Wallet.h"

namespace gz {
namespace {
using engine::PlayerPrefs;

void Write(const engine::Ref<platform::ui::Text>& label, int value) {
  if (auto* t = label.Get()) t->text = std::to_string(value);
}
}  // namespace

// The hour runs from this start: each load of the scene restarts it.
void EnergyTimer::Start() {
  stored::SaveTextDate(keys::kEnergyTime, stored::Now());
}

void EnergyTimer::Update() {
  Write(cashCount, progress::Wallet{}.Balance(progress::Currency::Cash));
  Write(goldCount, progress::Wallet{}.Balance(progress::Currency::Gold));
  const int energy = progress::Wallet{}.Balance(progress::Currency::Energy);
  Write(energyCount, energy);
  auto* label = time.Get();
  // Energy above the full amount also ends here, so the refill below can never lower a larger
  // balance.
  if (energy >= kFullEnergy) {
    if (label) label->text = stored::FormatClock(0, 0, 0);
    return;
  }
  // Whole seconds since the start, counted in total so that a long absence still refills.
  const double elapsed = stored::Now().SecondsSince(stored::ReadTextDate(keys::kEnergyTime));
  if (elapsed >= kRefillSeconds) {
    // Sets the balance instead of adding to it: 12 becomes 40, not 52.
    progress::Wallet{}.Set(progress::Currency::Energy, kFullEnergy, progress::Reason::Energy);
    if (label) label->text = stored::FormatClock(0, 0, 0);
    return;
  }
  const int whole = static_cast<int>(std::floor(elapsed));
  // After 125.7 s, whole is 125 and the clock shows 57 minutes 54 seconds. The check above keeps
  // whole at 3599 or less, so neither part drops below 0.
  if (label) label->text = stored::FormatClock(0, 59 - whole / 60, 59 - whole % 60);
}

namespace {
const bool bound = engine::Bind<EnergyTimer>("EnergyTimer")
                       .Field("cashCount", &EnergyTimer::cashCount)
                       .Field("goldCount", &EnergyTimer::goldCount)
                       .Field("energyCount", &EnergyTimer::energyCount)
                       .Field("time", &EnergyTimer::time);
}  // namespace

}  // namespace gz
