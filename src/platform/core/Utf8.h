#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::core {

// One character of UTF-8 text: its length in bytes (0 when the bytes are not a well-formed
// sequence: a stray or overlong byte, a surrogate, past U+10FFFF, cut short) and its code point.
struct Utf8Char {
  std::size_t length = 0;
  std::uint32_t code = 0;
};

// The multi-byte character at the start of `text` (ASCII bytes are the caller's: they read as 0).
Utf8Char Utf8At(std::string_view text);

}  // namespace platform::core
