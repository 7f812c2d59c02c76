#pragma once
#include <string_view>

namespace gz::app {

// The exit statuses of every greyzone command: one table, shown by each --help and in README.
inline constexpr int kExitDone = 0;
inline constexpr int kExitNotPassed = 1;
inline constexpr int kExitCannotRun = 2;
inline constexpr int kExitStoreUnwritten = 3;  // comes before the others when both happen

inline constexpr std::string_view kExitStatusTable =
    "Exit status, the same for every command:\n"
    "  0  done: every expectation held (run), the last level won in every run (autoplay),\n"
    "     the store printed or none saved (prefs), the window closed (play)\n"
    "  1  not a success: an expectation failed (run), the last level lost in a run\n"
    "     (autoplay), a saved store that cannot be read or is damaged (prefs)\n"
    "  2  cannot run as asked: bad arguments, a script that is bad or cannot be read, a\n"
    "     data folder another game is using, no display or GL context (play), a report,\n"
    "     chart, recording or screenshot that cannot be written\n"
    "  3  the store could not be written: its data folder or file cannot be made, opened\n"
    "     or saved to (run and autoplay with --data-dir, play); it comes before 1 and 2\n";

}  // namespace gz::app
