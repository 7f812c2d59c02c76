#include "platform/xml/MissionsXml.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

#include "platform/engine/Log.h"

namespace platform::xml {
namespace {
using platform::engine::Log;

// Whitespace-only text is kept when it is an element's only content, so "  " round-trips.
// Fragment mode lets the checks below see text and extra elements outside the root.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_declaration | pugi::parse_fragment;

std::string Where(std::string_view text, std::ptrdiff_t offset) {
  const auto end = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text)));
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < end; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return fmt::format("line {}, column {} (offset {})", line, end - lineStart + 1, end);
}

// Where a node starts; pugixml gives an element's offset at its name, one past the '<'.
std::string Where(std::string_view text, pugi::xml_node node) {
  const std::ptrdiff_t offset = node.offset_debug();
  return Where(text, node.type() == pugi::node_element && offset > 0 ? offset - 1 : offset);
}

// Loads one well-formed document with a single root element; fills `error` otherwise.
bool Load(std::string_view text, pugi::xml_document& doc, std::string& error) {
  const pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  if (!result) {
    error = fmt::format("malformed XML at {}: {}", Where(text, result.offset), result.description());
    return false;
  }
  int roots = 0;
  for (pugi::xml_node node : doc.children()) {
    if (node.type() == pugi::node_element) {
      if (++roots > 1) {
        error =
            fmt::format("malformed XML at {}: a second root element <{}>", Where(text, node), node.name());
        return false;
      }
    } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      error = fmt::format("malformed XML at {}: text outside the root element", Where(text, node));
      return false;
    }
  }
  if (roots == 0) {
    error = "malformed XML at line 1, column 1 (offset 0): no root element";
    return false;
  }
  return true;
}

std::string TextOf(pugi::xml_node element) {
  std::string out;
  for (pugi::xml_node child : element.children())
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
  return out;
}

bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// An xs:int: optional surrounding whitespace and sign, then decimal digits that fit 32 bits.
std::optional<int> ParseInt(std::string_view text) {
  while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

struct TextField {
  const char* name;
  std::string Mission::*field;
};
struct IntField {
  const char* name;
  int Mission::*field;
};

constexpr std::array<TextField, 3> kTextFields = {
    {{"mission1", &Mission::mission1}, {"mission2", &Mission::mission2}, {"mission3", &Mission::mission3}}};
constexpr std::array<IntField, 9> kIntFields = {{{"clear1", &Mission::clear1},
                                                 {"clear2", &Mission::clear2},
                                                 {"clear3", &Mission::clear3},
                                                 {"xp1", &Mission::xp1},
                                                 {"xp2", &Mission::xp2},
                                                 {"xp3", &Mission::xp3},
                                                 {"cash1", &Mission::cash1},
                                                 {"cash2", &Mission::cash2},
                                                 {"cash3", &Mission::cash3}}};

bool ReadMission(std::string_view text, pugi::xml_node element, std::size_t index, Mission& mission,
                 std::string& error) {
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (name == "objective") {
      mission.objective.push_back(TextOf(child));
      continue;
    }
    if (name == "instructions") {
      mission.instructions.push_back(TextOf(child));
      continue;
    }
    for (const TextField& f : kTextFields)
      if (name == f.name) mission.*f.field = TextOf(child);
    for (const IntField& f : kIntFields) {
      if (name != f.name) continue;
      const std::string value = TextOf(child);
      const auto number = ParseInt(value);
      if (!number) {
        error = fmt::format("Mission {} at {}: <{}> holds \"{}\", not an integer", index + 1,
                            Where(text, child), f.name, value);
        return false;
      }
      mission.*f.field = *number;
    }
  }
  return true;
}

void AddText(pugi::xml_node parent, const char* name, const std::string& value) {
  parent.append_child(name).append_child(pugi::node_pcdata).set_value(value.c_str());
}

std::string Serialize(const Missions& records, const char* encoding) {
  pugi::xml_document doc;
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = encoding;
  pugi::xml_node root = doc.append_child("Missions");
  for (const Mission& mission : records.missions) {
    pugi::xml_node node = root.append_child("Mission");
    for (const std::string& line : mission.objective) AddText(node, "objective", line);
    for (const std::string& line : mission.instructions) AddText(node, "instructions", line);
    for (const TextField& f : kTextFields) AddText(node, f.name, mission.*f.field);
    for (const IntField& f : kIntFields) AddText(node, f.name, std::to_string(mission.*f.field));
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned lead = byte(i);
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 1;
  }
  if (i + length > s.size()) return 1;
  if (byte(i + 1) < low || byte(i + 1) > high) return 1;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 1;
  return length;
}

std::string ErrnoText() {
  return std::error_code(errno, std::generic_category()).message();
}
}  // namespace

ParsedMissions ParseMissions(std::string_view utf8Xml) {
  ParsedMissions out;
  pugi::xml_document doc;
  if (!Load(utf8Xml, doc, out.error)) return out;
  const pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "Missions") {
    out.error =
        fmt::format("the root element at {} is <{}>, expected <Missions>", Where(utf8Xml, root), root.name());
    return out;
  }
  Missions records;
  for (pugi::xml_node element : root.children("Mission")) {
    Mission mission;
    if (!ReadMission(utf8Xml, element, records.missions.size(), mission, out.error)) return out;
    records.missions.push_back(std::move(mission));
  }
  out.missions = std::move(records);
  return out;
}

std::string SerializeMissions(const Missions& missions) {
  return Serialize(missions, "utf-8");
}

ReserializedDocument ReserializeDocument(std::string_view utf8Xml) {
  ReserializedDocument out;
  pugi::xml_document doc;
  if (!Load(utf8Xml, doc, out.error)) return out;
  std::ostringstream text;
  doc.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
  out.text = text.str();
  return out;
}

std::string ToAscii(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      out += utf8[i++];
      continue;
    }
    out += '?';
    i += SequenceLength(utf8, i);
  }
  return out;
}

bool WriteMissionsCopy(const std::filesystem::path& path, const Missions& missions) {
  const std::string text = ToAscii(Serialize(missions, "us-ascii"));
  std::string temp = path.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    Log::Error(fmt::format("Missions copy {} cannot be written: {}", path.string(), ErrnoText()));
    return false;
  }
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // Flushed before the rename, so the new name never points at a half-written file.
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    Log::Error(fmt::format("Missions copy {} cannot be written: {}", path.string(), ErrnoText()));
    ::unlink(temp.c_str());
  }
  return ok;
}

}  // namespace platform::xml
