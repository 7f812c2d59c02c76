#pragma once
#include <iosfwd>

namespace gz::app {

// The `greyzone` command: run (scenario scripts), prefs (the saved store), play and autoplay.
// Returns the exit status; usage errors and bad files exit 2.
[[nodiscard]] int RunCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace gz::app
