#include "app/script/ErrorText.h"

#include <fmt/format.h>

#include <cstdint>

namespace gz::app::script {
namespace {

// The length of the UTF-8 sequence at the start of `text`, 0 when it is not one (or is a C1
// control, U+0080 to U+009F, which some terminals obey).
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead >= 0xc2 && lead <= 0xdf)
    length = 2, code = lead & 0x1fu;
  else if (lead >= 0xe0 && lead <= 0xef)
    length = 3, code = lead & 0x0fu;
  else if (lead >= 0xf0 && lead <= 0xf4)
    length = 4, code = lead & 0x07u;
  else
    return 0;
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0u) != 0x80u) return 0;
    code = code << 6 | (byte(i) & 0x3fu);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xd800 && code <= 0xdfff;
  if (overlong || surrogate || code > 0x10ffff || (code >= 0x80 && code <= 0x9f)) return 0;
  return length;
}

// Appends the character at the start of `text` as shown; returns how many bytes it took.
std::size_t AppendShown(std::string_view text, std::string& out) {
  const unsigned char c = static_cast<unsigned char>(text[0]);
  if (c >= 0x20 && c < 0x7f) {
    out += static_cast<char>(c);
    return 1;
  }
  if (c >= 0x80)
    if (const std::size_t length = Utf8Length(text); length > 0) {
      out.append(text.substr(0, length));
      return length;
    }
  switch (c) {
    case '\n':
      out += "\\n";
      break;
    case '\t':
      out += "\\t";
      break;
    case '\r':
      out += "\\r";
      break;
    default:
      out += fmt::format("\\x{:02x}", c);
  }
  return 1;
}

}  // namespace

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) i += AppendShown(text.substr(i), out);
  return out;
}

std::string Shortened(std::string_view reason) {
  std::string out;
  std::size_t word = 0;  // bytes shown of the word being written
  for (std::size_t i = 0; i < reason.size();) {
    if (out.size() >= kLongestReason) return out + "...";
    if (reason[i] == ' ') {
      word = 0;
      out += reason[i++];
      continue;
    }
    if (word >= kLongestWord) {
      out += "...";
      while (i < reason.size() && reason[i] != ' ') ++i;
      continue;
    }
    const std::size_t before = out.size();
    i += AppendShown(reason.substr(i), out);
    word += out.size() - before;
  }
  return out;
}

}  // namespace gz::app::script
