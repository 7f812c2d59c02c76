#include "weapons/PlayerWeapons.h"

#include "platform/engine/Reflection.h"

namespace gz {

void PlayerWeapons::Start() {
  if (!m_Instance.Get()) m_Instance = engine::Ref<PlayerWeapons>(this);
}
void PlayerWeapons::Update() {}
void PlayerWeapons::LateUpdate() {}
engine::Routine PlayerWeapons::SelectWeapon(int index, bool, bool) {
  currentWeapon = index;
  co_return;
}
engine::Routine PlayerWeapons::SelectReloadWeapon(int, bool, bool) {
  co_return;
}
void PlayerWeapons::StartReload() {}
void PlayerWeapons::StopReload() {}
void PlayerWeapons::DropWeapon(int) {}
void PlayerWeapons::UpdateTotalWeapons() {}
engine::Routine PlayerWeapons::DisplayGrenadeSwitch() {
  co_return;
}
void PlayerWeapons::GiveAllWeaponsAndAmmo() {}
int PlayerWeapons::ChangePrimaryToIndex(int number) const {
  return number;
}
int PlayerWeapons::ChangeSecondaryToIndex(int number) const {
  return number;
}
void PlayerWeapons::SelectWeaponSlot(int index) {
  StartCoroutine(SelectWeapon(index));
}

namespace {
const bool bound = engine::Bind<PlayerWeapons>("PlayerWeapons")
                       .Field("currentWeapon", &PlayerWeapons::currentWeapon)
                       .Field("refillMagazine", &PlayerWeapons::refillMagazine)
                       .Static("m_Instance", [] { return &PlayerWeapons::m_Instance; });
}  // namespace

}  // namespace gz
