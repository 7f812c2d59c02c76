#pragma once
#include <iosfwd>

#include "app/Command.h"

namespace gz::app::desktop {

// `greyzone play`. Exit 2 when there is no display, GL context or audio device.
[[nodiscard]] int Play(const PlayRequest& options, std::ostream& out, std::ostream& err);

}  // namespace gz::app::desktop
