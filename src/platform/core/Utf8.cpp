/*
 * Decodes one multi-byte UTF-8 character into its length and code point, giving length 0 for
 * anything malformed.
 */
#include "platform/core/Utf8.h"

namespace platform::core {

Utf8Char Utf8At(std::string_view text) {
  if (text.empty()) return {};
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  // Leads c0 and c1 could only start overlong pairs, so the later overlong test needs just lengths
  // 3 and 4. Bytes c3 a9 give 3, then 3 << 6 | 0x29 = 0xe9.
  if (lead >= 0xc2 && lead <= 0xdf)
    length = 2, code = lead & 0x1fu;
  else if (lead >= 0xe0 && lead <= 0xef)
    length = 3, code = lead & 0x0fu;
  else if (lead >= 0xf0 && lead <= 0xf4)
    length = 4, code = lead & 0x07u;
  else
    return {};
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0u) != 0x80u) return {};
    code = code << 6 | (byte(i) & 0x3fu);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xd800 && code <= 0xdfff;
  if (overlong || surrogate || code > 0x10ffff) return {};
  return {length, code};
}

}  // namespace platform::core
