#pragma once
#include <iosfwd>

#include "app/Command.h"

namespace gz::app::desktop {

// `greyzone play`. Exit 2 when there is no display or GL context; without an audio device it plays silent.
[[nodiscard]] int Play(const PlayRequest& options, std::ostream& out, std::ostream& err);

}  // namespace gz::app::desktop
