#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "progress/PrefKeys.h"

namespace gz {

enum class WeaponClass { AssaultRifle, Shotgun, SniperRifle };
enum class CarriedAs { Primary, Secondary };
enum class Currency { None, Cash, Gold };  // None: owned from the first start

// Every weapon by its number: class, how it is carried, its keys and its place in the three
// scene weapon lists. There is no catalogue file; this table is the catalogue.
class WeaponCatalogue {
 public:
  struct Row {
    int number;
    WeaponClass weaponClass;
    CarriedAs carriedAs;
    std::string_view ownershipKey;
    std::string_view name;  // the shop's name; weapon 1's label is scene content
    Currency currency;
    int price;
  };

  static constexpr std::array<Row, 18> kWeapons{{
      {1, WeaponClass::AssaultRifle, CarriedAs::Primary, "rifle1", "", Currency::None, 0},
      {2, WeaponClass::AssaultRifle, CarriedAs::Primary, "rifle2", "AK47", Currency::Cash, 3750},
      {3, WeaponClass::AssaultRifle, CarriedAs::Primary, "rifle3", "FAMAS", Currency::Cash, 4500},
      {4, WeaponClass::AssaultRifle, CarriedAs::Primary, "rifle4", "GALIL", Currency::Cash, 5250},
      {5, WeaponClass::AssaultRifle, CarriedAs::Primary, "rifle5", "Vector", Currency::Gold, 600},
      {6, WeaponClass::AssaultRifle, CarriedAs::Primary, "rifle6", "RPD", Currency::Gold, 900},
      {7, WeaponClass::AssaultRifle, CarriedAs::Primary, "rifle7", "M4A1", Currency::Gold, 1200},
      {11, WeaponClass::Shotgun, CarriedAs::Secondary, "shot1", "M1014", Currency::None, 0},
      {12, WeaponClass::Shotgun, CarriedAs::Secondary, "shot2", "M1014A", Currency::Cash, 6720},
      {13, WeaponClass::Shotgun, CarriedAs::Secondary, "shot3", "M1014B", Currency::Cash, 8640},
      {14, WeaponClass::Shotgun, CarriedAs::Secondary, "shot4", "M870", Currency::Cash, 11520},
      {15, WeaponClass::Shotgun, CarriedAs::Secondary, "shot5", "M870A", Currency::Gold, 1536},
      {16, WeaponClass::Shotgun, CarriedAs::Secondary, "shot6", "M870B", Currency::Gold, 1920},
      {17, WeaponClass::Shotgun, CarriedAs::Secondary, "shot7", "XM1014", Currency::Gold, 282},
      {21, WeaponClass::SniperRifle, CarriedAs::Secondary, "sniper1", "M82A1", Currency::Cash, 7200},
      {22, WeaponClass::SniperRifle, CarriedAs::Secondary, "sniper2", "M107", Currency::Cash, 28800},
      {23, WeaponClass::SniperRifle, CarriedAs::Secondary, "sniper3", "AWM", Currency::Gold, 5040},
      {24, WeaponClass::SniperRifle, CarriedAs::Secondary, "sniper4", "AWP", Currency::Gold, 7200},
  }};

  // Weapon 17 sits in the 11 … 20 range but gets a slot of its own after the sniper rifles in
  // every list, so no two weapons share a slot and in-level slots 14 … 17 stay the sniper rifles.
  static constexpr int kWeapon17 = 17;

  // In-level list (weaponOrder): 0 empty hand, 1 … 7 rifles, 8 … 13 shotguns 11 … 16,
  // 14 … 17 sniper rifles, 18 weapon 17, then the grenade kinds.
  static constexpr int kEmptyHandSlot = 0;
  static constexpr int kDefaultSecondarySlot = 8;
  static constexpr int kFirstSniperSlot = 14;
  static constexpr int kLastSniperSlot = 17;
  static constexpr int kWeapon17LevelSlot = 18;
  static constexpr int kLevelWeaponSlots = 19;  // empty hand and the eighteen weapons
  // Upgrade-screen preview (weapons): rifles 0 … 6, shotguns 11 … 16 at 7 … 12, snipers 13 … 16, 17 at 17.
  static constexpr int kWeapon17PreviewSlot = 17;
  static constexpr int kPreviewSlots = 18;
  // Mission screen: primary list 0 … 6; secondary list shotguns 0 … 5, snipers 6 … 9, 17 at 10.
  static constexpr int kWeapon17MissionSlot = 10;
  static constexpr int kMissionPrimarySlots = 7;
  static constexpr int kMissionSecondarySlots = 11;

  // The row of a weapon number, or null for a number with no weapon (0, 9, 18, …).
  [[nodiscard]] static constexpr const Row* Find(int number) {
    for (const Row& r : kWeapons)
      if (r.number == number) return &r;
    return nullptr;
  }
  [[nodiscard]] static constexpr bool IsPrimary(int number) {
    const Row* r = Find(number);
    return r && r->carriedAs == CarriedAs::Primary;
  }
  [[nodiscard]] static constexpr bool IsSecondary(int number) {
    const Row* r = Find(number);
    return r && r->carriedAs == CarriedAs::Secondary;
  }
  // Empty for a number with no weapon: it selects no ownership key.
  [[nodiscard]] static constexpr std::string_view OwnershipKey(int number) {
    const Row* r = Find(number);
    return r ? r->ownershipKey : std::string_view{};
  }

  // Upgrade keys: "R", the decimal number, and the stat's suffix ("R2D", "R12Bu", "R24R").
  [[nodiscard]] static std::string DamageKey(int number) {
    return keys::UpgradeKey(number, keys::UpgradeKind::Damage);
  }
  [[nodiscard]] static std::string BurstKey(int number) {
    return keys::UpgradeKey(number, keys::UpgradeKind::Burst);
  }
  [[nodiscard]] static std::string MagazineKey(int number) {
    return keys::UpgradeKey(number, keys::UpgradeKind::Magazine);
  }
  [[nodiscard]] static std::string RangeKey(int number) {
    return keys::UpgradeKey(number, keys::UpgradeKind::Range);
  }

  // In-level slot of any weapon number; nothing for a number with no weapon.
  [[nodiscard]] static constexpr std::optional<int> LevelSlot(int number) {
    if (number == kWeapon17) return kWeapon17LevelSlot;
    if (!Find(number)) return std::nullopt;
    if (number <= 10) return number;
    if (number <= 20) return number - 3;
    return number - 7;
  }
  // Slot of the stored primary: slot p of a list of `listSize` slots. A number outside the list
  // (an absent key reads 0) carries none: the empty hand.
  [[nodiscard]] static constexpr int LevelPrimarySlot(int number, int listSize) {
    return number >= 0 && number < listSize ? number : kEmptyHandSlot;
  }
  // Slot of the stored secondary: s - 3 for 11 … 20, s - 7 for 21 … 30 (weapon 17 its own slot);
  // anything else, an absent key too, gives the first shotgun's slot, and so does a number whose
  // slot would lie past the list.
  [[nodiscard]] static constexpr int LevelSecondarySlot(int number, int listSize) {
    int slot = kDefaultSecondarySlot;
    if (number == kWeapon17)
      slot = kWeapon17LevelSlot;
    else if (number >= 11 && number <= 20)
      slot = number - 3;
    else if (number >= 21 && number <= 30)
      slot = number - 7;
    return slot < listSize ? slot : kDefaultSecondarySlot;
  }
  [[nodiscard]] static constexpr bool IsSniperSlot(int slot) {
    return slot >= kFirstSniperSlot && slot <= kLastSniperSlot;
  }

  // Upgrade-screen model preview; nothing shown for a number with no weapon.
  [[nodiscard]] static constexpr std::optional<int> PreviewSlot(int number) {
    if (number == kWeapon17) return kWeapon17PreviewSlot;
    if (!Find(number)) return std::nullopt;
    if (number <= 10) return number - 1;
    if (number <= 20) return number - 4;
    return number - 8;
  }
  // Mission-screen loadout previews; nothing shown for a number of the other kind or no weapon.
  [[nodiscard]] static constexpr std::optional<int> MissionPrimarySlot(int number) {
    if (!IsPrimary(number)) return std::nullopt;
    return number - 1;
  }
  [[nodiscard]] static constexpr std::optional<int> MissionSecondarySlot(int number) {
    if (number == kWeapon17) return kWeapon17MissionSlot;
    if (!IsSecondary(number)) return std::nullopt;
    if (number <= 20) return number - 11;
    return number - 15;
  }
};

}  // namespace gz
