#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace gz::app::script {

// Text from outside (a script's word, a file's name) as an error line shows it: control bytes,
// bytes that are not UTF-8 and the C1 controls are escaped (\n, \t, \r, \xNN), so nothing in it
// moves the cursor, rewrites the screen or starts a line of its own.
[[nodiscard]] std::string Escaped(std::string_view text);

// An error's reason as its line shows it: escaped, each word (a run without spaces) longer than
// kLongestWord cut to it with "...", and the whole cut at kLongestReason, so a 10 MB number gives
// a short line.
inline constexpr std::size_t kLongestWord = 80;
inline constexpr std::size_t kLongestReason = 400;
[[nodiscard]] std::string Shortened(std::string_view reason);

}  // namespace gz::app::script
