#pragma once
// The upgrade screen's price tables. They are data, not a formula: the sniper rifles' magazine
// price to level 2 equals their price to level 3.
#include <array>
#include <optional>

#include "platform/engine/Engine.h"
#include "weapons/WeaponCatalogue.h"

namespace gz::upgrades {

enum class Stat { Damage, Burst, Magazine, Range };

inline constexpr int kLevels = 5;         // damage, magazine, range
inline constexpr int kBurstLevels = 1;    // burst fire
inline constexpr int kLastCashLevel = 3;  // levels 1-3 cost cash, 4 and 5 gold
inline constexpr int kBurstPrice = 50;    // gold, for every weapon of the tables

struct Price {
  Currency currency;
  int amount;
};

struct PriceRow {
  int weapon;
  std::array<int, kLevels> damage, magazine, range;  // index 0: the price to level 1
};

// Weapon 17 and numbers outside the catalogue have no row: no prices, no upgrades.
inline constexpr std::array<PriceRow, 17> kPrices{{
    {1, {1500, 1800, 2160, 259, 310}, {750, 900, 1080, 129, 155}, {1125, 1350, 1620, 194, 232}},
    {2, {1875, 2250, 2700, 324, 388}, {937, 1125, 1350, 162, 194}, {1406, 1687, 2025, 243, 291}},
    {3, {2250, 2700, 3240, 388, 465}, {1125, 1350, 1620, 194, 232}, {1687, 2025, 2430, 291, 348}},
    {4, {2625, 3150, 3780, 453, 543}, {1312, 1575, 1890, 226, 271}, {1968, 2362, 2835, 339, 407}},
    {5, {3000, 3600, 4320, 518, 621}, {1500, 1800, 2160, 259, 310}, {2250, 2700, 3240, 388, 465}},
    {6, {4500, 5400, 6480, 777, 932}, {2250, 2700, 3240, 388, 466}, {3375, 4050, 4860, 582, 699}},
    {7, {6000, 7200, 8640, 1036, 1243}, {3000, 3600, 4320, 518, 621}, {4500, 5400, 6480, 777, 932}},
    {11, {2400, 2880, 3456, 414, 496}, {1200, 1440, 1728, 207, 248}, {1800, 2160, 2592, 310, 372}},
    {12, {3360, 4032, 4838, 580, 696}, {1680, 2016, 2419, 290, 348}, {2520, 3024, 3628, 435, 522}},
    {13, {4320, 5184, 6220, 746, 895}, {2160, 2592, 3110, 373, 447}, {3240, 3888, 4665, 559, 671}},
    {14, {5760, 6912, 8294, 995, 1194}, {2880, 3456, 4147, 497, 597}, {4320, 5184, 6220, 746, 895}},
    {15, {7680, 9216, 11059, 1327, 1592}, {3840, 4608, 5529, 663, 796}, {5760, 6912, 8294, 995, 1194}},
    {16, {9600, 11520, 13824, 1658, 1989}, {4800, 5760, 6912, 829, 994}, {7200, 8640, 10368, 1243, 1491}},
    {21, {3600, 4320, 5184, 622, 746}, {1800, 2592, 2592, 311, 373}, {2700, 3240, 3888, 466, 559}},
    {22,
     {14400, 17280, 20736, 2488, 2985},
     {7200, 10368, 10368, 1244, 1492},
     {10800, 12960, 15552, 1866, 2238}},
    {23,
     {25200, 30240, 36288, 4354, 5224},
     {12600, 18144, 18144, 2177, 2612},
     {18900, 22680, 27216, 3265, 3918}},
    {24,
     {36000, 43200, 51840, 6220, 7464},
     {18000, 25920, 25920, 3110, 3732},
     {27000, 32400, 38880, 4665, 5598}},
}};

[[nodiscard]] constexpr int MaxLevel(Stat stat) {
  return stat == Stat::Burst ? kBurstLevels : kLevels;
}

// The price of raising `stat` of `weapon` to `level`; nothing for a weapon without prices or a
// level outside the table.
[[nodiscard]] constexpr std::optional<Price> PriceOf(int weapon, Stat stat, int level) {
  const PriceRow* row = nullptr;
  for (const PriceRow& r : kPrices)
    if (r.weapon == weapon) row = &r;
  if (!row || level < 1 || level > MaxLevel(stat)) return std::nullopt;
  if (stat == Stat::Burst) return Price{Currency::Gold, kBurstPrice};
  const auto& table = stat == Stat::Damage     ? row->damage
                      : stat == Stat::Magazine ? row->magazine
                                               : row->range;
  return Price{level <= kLastCashLevel ? Currency::Cash : Currency::Gold,
               table[static_cast<std::size_t>(level - 1)]};
}

}  // namespace gz::upgrades
