#include "app/script/ErrorText.h"

#include <fmt/format.h>

#include <cstdint>

#include "platform/core/Utf8.h"

namespace gz::app::script {
namespace {

// The length of the UTF-8 sequence at the start of `text`, 0 when it is not one (or is a C1
// control, U+0080 to U+009F, which some terminals obey).
std::size_t Utf8Length(std::string_view text) {
  const platform::core::Utf8Char c = platform::core::Utf8At(text);
  return c.code >= 0x80 && c.code <= 0x9f ? 0 : c.length;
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
