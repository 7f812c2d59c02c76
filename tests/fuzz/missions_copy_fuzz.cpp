// Any bytes as the mission records file, or as an earlier copy of it: reading never crashes, and
// records that read make a copy that is ASCII and reads back as the same records, with '?' for
// each non-ASCII character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xml/MissionsXml.h"

namespace {
using platform::xml::Mission;
using platform::xml::Missions;

// What a text becomes in the copy, read back: ASCII, and line ends as any XML reader gives them.
std::string AsReadBack(std::string_view text) {
  const std::string ascii = platform::xml::ToAscii(text);
  std::string out;
  for (std::size_t i = 0; i < ascii.size(); ++i) {
    if (ascii[i] == '\r') {
      out += '\n';
      if (i + 1 < ascii.size() && ascii[i + 1] == '\n') ++i;
    } else {
      out += ascii[i];
    }
  }
  return out;
}

Missions AsCopied(Missions records) {
  for (Mission& m : records.missions) {
    for (std::string& line : m.objective) line = AsReadBack(line);
    for (std::string& line : m.instructions) line = AsReadBack(line);
    for (std::string* text : {&m.mission1, &m.mission2, &m.mission3}) *text = AsReadBack(*text);
  }
  return records;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::xml::ParsedMissions parsed = platform::xml::ParseMissions(text);
  if (!parsed.missions) {
    if (parsed.error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  const std::string copy = platform::xml::MissionsCopyText(*parsed.missions);
  for (const char c : copy)
    if (static_cast<unsigned char>(c) >= 0x80) __builtin_trap();
  const platform::xml::ParsedMissions back = platform::xml::ParseMissions(copy);
  if (!back.missions || *back.missions != AsCopied(*parsed.missions)) __builtin_trap();
  return 0;
}
