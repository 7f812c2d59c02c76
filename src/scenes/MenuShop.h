#pragma once
#include <string>

#include "platform/engine/Engine.h"
#include "weapons/WeaponCatalogue.h"

namespace gz {
class MainMenuUI;
class WeaponController;
}  // namespace gz

namespace gz::scenes {

// The armory shop panel (shopPanel) with its weapon page, the upgrade screen and the empty chest
// reward panel, under the canvas; the shop's energy panel and the home screen's tab fields are
// wired by ConnectShopTabs once both exist.
WeaponController& BuildShop(platform::engine::Transform* canvas, MainMenuUI& home);
void ConnectShopTabs(MainMenuUI& home, WeaponController& shop);

// The name of a weapon's model, card and label: the shop's name (weapon 1's label is ours).
[[nodiscard]] std::string WeaponName(const WeaponCatalogue::Row& row);

}  // namespace gz::scenes
