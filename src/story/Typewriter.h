#pragma once
#include <cstddef>
#include <string_view>

namespace gz {

// The length in bytes of the character that starts `text`: a whole UTF-8 sequence, so typing
// letter by letter never shows half a letter; 1 for a byte that starts no valid sequence.
[[nodiscard]] std::size_t CharacterLength(std::string_view text);

}  // namespace gz
