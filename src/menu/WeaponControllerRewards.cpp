// WeaponController: the free rewards, their day countdowns and the chests.
#include "menu/WeaponController.h"

namespace gz {

void WeaponController::UpdateText(int /*type*/, int /*times*/) {}

}  // namespace gz
