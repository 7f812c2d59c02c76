#pragma once
#include <iosfwd>

#include "app/Command.h"

namespace gz::app::desktop {

// `greyzone play`, with the exit statuses of app/ExitStatus.h: 2 when there is no display or GL
// context, 3 when the data folder or its store cannot be used. Without an audio device it plays silent.
[[nodiscard]] int Play(const PlayRequest& options, std::ostream& out, std::ostream& err);

}  // namespace gz::app::desktop
