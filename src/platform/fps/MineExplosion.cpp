/*
 * Registers the mine's inherited fields and operations under its own name.
 */
#include "platform/fps/MineExplosion.h"

namespace platform::fps {

const bool MineExplosion::bound = BindAs<MineExplosion>("MineExplosion");

}  // namespace platform::fps
