/*
 * Hands out a string one UTF-8 character per call: TypeNext asks CharacterLength about the untyped
 * rest, appends that many bytes and moves on by them.
 */
#include "story/Typewriter.h"

namespace gz {

bool Typewriter::TypeNext(platform::ui::Text* target) {
  if (at >= letters.size()) return false;
  const std::size_t length = CharacterLength(std::string_view(letters).substr(at));
  if (target) target->text.append(letters, at, length);
  // Moves on without a target too, so the caller's loop still ends.
  at += length;
  return true;
}

std::size_t Typewriter::CharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if ((lead & 0xE0u) == 0xC0u)
    length = 2;
  else if ((lead & 0xF0u) == 0xE0u)
    length = 3;
  else if ((lead & 0xF8u) == 0xF0u)
    length = 4;
  // A sequence cut off by the end of the text counts as single bytes.
  if (length > text.size()) return 1;
  // Continuation bytes must read 10xxxxxx: E2 82 AC gives 3, but E2 41 42 gives 1.
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) return 1;
  return length;
}

}  // namespace gz
