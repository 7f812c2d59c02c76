/*
 * Reads mission records from XML, writes them back, and keeps an ASCII copy of them on disk.
 * Parsing goes through pugixml into a document, then element by element into Mission fields, and
 * stops at the first error with its position in the source text. Output takes one of two routes: a
 * pugixml document saved as UTF-8, or text assembled by hand with non-ASCII characters replaced.
 * Reader and writers share the two field tables, whose order fixes both the lookup indices and the
 * order of elements written. The copy is replaced on disk only when its bytes differ.
 */
#include "platform/xml/MissionsXml.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <sys/stat.h>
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
  // Clamping keeps the scan inside the text, and a negative offset, which pugixml uses for an
  // unknown position, becomes 0.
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
  // load_buffer parses its own copy, so `text` stays unchanged and the offsets can still be looked
  // up in it.
  const pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  if (!result) {
    error = fmt::format("malformed XML at {}: {}", Where(text, result.offset), result.description());
    return false;
  }
  int roots = 0;
  for (pugi::xml_node node : doc.children()) {
    if (node.type() == pugi::node_element) {
      // Counted here because fragment mode accepts several top-level elements; the error points at
      // the second one.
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
  // Fragment mode also accepts input without any element, even empty text, so that case has to be
  // refused here.
  if (roots == 0) {
    error = "malformed XML at line 1, column 1 (offset 0): no root element";
    return false;
  }
  return true;
}

// CDATA counts as text too, so a value reads the same whether it was escaped or wrapped in a CDATA
// section.
bool IsText(pugi::xml_node node) {
  const pugi::xml_node_type type = node.type();
  return type == pugi::node_pcdata || type == pugi::node_cdata;
}

// The element's own text: its text children joined (nearly always one, or none).
std::string TextOf(pugi::xml_node element) {
  const pugi::xml_node first = element.first_child();
  if (!first) return {};
  // The common single text child is returned without the joining loop below.
  if (!first.next_sibling() && IsText(first)) return first.value();
  std::string out;
  // Text inside nested elements is left out: for x<b>y</b>z the result is "xz".
  for (pugi::xml_node child = first; child; child = child.next_sibling())
    if (IsText(child)) out += child.value();
  return out;
}

// The four characters XML defines as white space; std::isspace would also take vertical tab and
// form feed and depends on the locale.
bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// An xs:int: optional surrounding whitespace and sign, then decimal digits that fit 32 bits.
std::optional<int> ParseInt(std::string_view text) {
  while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus, so the plus is removed by hand. Without the
  // check that follows, "+-5" would then be read as -5.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: ec reports no digits or a number out of range, such as 2147483648,
  // while the end pointer catches trailing characters, as in "12x".
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Ties an element name to the Mission member that holds it, so reading and both ways of writing
// work from one list.
struct TextField {
  const char* name;
  std::string Mission::*field;
};
struct IntField {
  const char* name;
  int Mission::*field;
};

// The index in this table is what FieldOf returns for a text element, so reordering the entries
// means changing FieldOf as well. Both writers also emit elements in this order.
constexpr std::array<TextField, 3> kTextFields = {
    {{"mission1", &Mission::mission1}, {"mission2", &Mission::mission2}, {"mission3", &Mission::mission3}}};
// FieldOf returns 3 plus the index in this table, in groups of three: clear at 0, xp at 3, cash at
// 6. An entry inserted or moved shifts the numbers FieldOf has to produce.
constexpr std::array<IntField, 9> kIntFields = {{{"clear1", &Mission::clear1},
                                                 {"clear2", &Mission::clear2},
                                                 {"clear3", &Mission::clear3},
                                                 {"xp1", &Mission::xp1},
                                                 {"xp2", &Mission::xp2},
                                                 {"xp3", &Mission::xp3},
                                                 {"cash1", &Mission::cash1},
                                                 {"cash2", &Mission::cash2},
                                                 {"cash3", &Mission::cash3}}};

// Which field an element name is: -1 objective, -2 instructions, 0-2 the texts, 3-11 the numbers
// (kIntFields), or -3 for an element the records do not have. One look at the length and a
// compare, instead of a compare with every name.
int FieldOf(std::string_view name) {
  switch (name.size()) {
    case 9:
      return name == "objective" ? -1 : -3;
    case 12:
      return name == "instructions" ? -2 : -3;
    case 8:
      // "mission2" gives '2' - '1' = 1, the second entry of kTextFields. The length case already
      // guarantees that name[7] exists.
      if (name.starts_with("mission") && name[7] >= '1' && name[7] <= '3') return name[7] - '1';
      return -3;
    case 6:
      if (name.starts_with("clear") && name[5] >= '1' && name[5] <= '3') return 3 + name[5] - '1';
      return -3;
    case 3:
      if (name.starts_with("xp") && name[2] >= '1' && name[2] <= '3') return 6 + name[2] - '1';
      return -3;
    case 5:
      // "cash2" gives 9 + 1 = 10; ReadMission subtracts 3 and reaches kIntFields[7], which is
      // cash2.
      if (name.starts_with("cash") && name[4] >= '1' && name[4] <= '3') return 9 + name[4] - '1';
      return -3;
    default:
      return -3;
  }
}

// Fills `mission` from the child elements in whatever order they come. Elements with unknown names
// are ignored and absent ones leave the member's default. On a bad number it returns false with
// `error` set, and `mission` may then be partly filled.
bool ReadMission(std::string_view text, pugi::xml_node element, std::size_t index, Mission& mission,
                 std::string& error) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const int field = FieldOf(child.name());
    if (field == -1) {
      // Objectives and instructions may repeat, and each occurrence adds a line in document order.
      // For the single fields below, a repeated element overwrites the earlier value.
      mission.objective.push_back(TextOf(child));
    } else if (field == -2) {
      mission.instructions.push_back(TextOf(child));
    } else if (field >= 0 && field < 3) {
      mission.*kTextFields[static_cast<std::size_t>(field)].field = TextOf(child);
    } else if (field >= 3) {
      const IntField& f = kIntFields[static_cast<std::size_t>(field - 3)];
      const std::string value = TextOf(child);
      // An empty element is an error as well, since ParseInt needs at least one digit.
      const auto number = ParseInt(value);
      if (!number) {
        // `index` counts from 0 but the message counts from 1, matching the level numbers.
        error = fmt::format("Mission {} at {}: <{}> holds \"{}\", not an integer", index + 1,
                            Where(text, child), f.name, value);
        return false;
      }
      mission.*f.field = *number;
    }
  }
  return true;
}

// The text node is added even for an empty value, so the element is written as an open and close
// tag rather than as <name />, the same form AppendElement produces.
void AddText(pugi::xml_node parent, const char* name, const std::string& value) {
  parent.append_child(name).append_child(pugi::node_pcdata).set_value(value.c_str());
}

// `encoding` only sets the label in the declaration; the bytes are UTF-8 whatever it says, so a
// caller must pass a label that fits.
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

// Length of the well-formed UTF-8 sequence starting at `i`, which must be inside `s`, or 1 if the
// bytes there do not form one. The bytes C3 A9 give 2, while C3 followed by a letter gives 1, so a
// caller steps over the bad byte alone and resumes at the next. The result is at least 1, which
// keeps the callers' loops moving.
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
    // Reached for a stray continuation byte, for C0 and C1, which could only start overlong forms,
    // and for F5 and above, past the Unicode range.
    return 1;
  }
  // A sequence cut off by the end of the text; this also keeps the reads below in bounds.
  if (i + length > s.size()) return 1;
  if (byte(i + 1) < low || byte(i + 1) > high) return 1;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 1;
  return length;
}

// Reads errno at the moment of the call, so it must run before anything else that could change it.
std::string ErrnoText() {
  return std::error_code(errno, std::generic_category()).message();
}

// Element text as pugixml writes it (so the copy reads the same to any XML reader), each non-ASCII
// character one '?'.
// Bytes written as they are: printable ASCII but the three markup characters, and tab, LF, CR.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '&' && c != '<' && c != '>';
  for (const char c : {'\t', '\n', '\r'}) plain[static_cast<unsigned char>(c)] = true;
  return plain;
}();

bool Plain(unsigned char c) {
  return kPlain[c];
}

// Appends `utf8` as escaped ASCII, alternating between copying a plain run and handling the one
// character that ended it. "a<é" becomes "a&lt;?".
void AppendAsciiText(std::string& out, std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    // Most text needs nothing done: copied a run at a time.
    std::size_t run = i;
    while (run < utf8.size() && Plain(static_cast<unsigned char>(utf8[run]))) ++run;
    out.append(utf8.data() + i, run - i);
    i = run;
    if (i == utf8.size()) break;
    const auto c = static_cast<unsigned char>(utf8[i]);
    // A malformed byte also yields one '?', because SequenceLength returns 1 for it.
    if (c >= 0x80) {
      out += '?';
      i += SequenceLength(utf8, i);
      continue;
    }
    ++i;
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\0':
        return;  // a C string to pugixml: the text ends here
      default:
        // The remaining control characters become two-digit decimal references, which is enough
        // below 32: 1 gives "&#01;" and 31 gives "&#31;".
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
          const char escaped[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10),
                                  ';'};
          out.append(escaped, sizeof escaped);
        } else {
          out += static_cast<char>(c);
        }
        break;
    }
  }
}

// `name` is written unescaped, so it has to be a valid element name already; only `text` goes
// through escaping. The four spaces are the depth of a field inside Missions and Mission.
void AppendElement(std::string& out, std::string_view name, std::string_view text) {
  out += "    <";
  out += name;
  out += '>';
  AppendAsciiText(out, text);
  out += "</";
  out += name;
  out += ">\n";
}

// Written whole to a temporary file beside it, flushed, then renamed over it; the folder is flushed
// too, so the new name survives a power cut.
bool WriteAtomically(const std::filesystem::path& path, std::string_view text) {
  // The temporary file sits in the same folder because rename replaces a file atomically only
  // within one filesystem. mkstemp fills in the X characters in place, so `temp` holds the real
  // name afterwards.
  std::string temp = path.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < text.size()) {
    // write may take only part of the data, so the loop continues from `done`; an interrupted call
    // is simply repeated.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // Flushed before the rename; otherwise a power cut could leave the new name pointing at data
  // that never reached the disk.
  ok = ok && ::fsync(fd) == 0;
  // close comes first in the expression so that the descriptor is released even when an earlier
  // step failed.
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    // unlink may change errno, and WriteMissionsCopyText reports the cause from it, so the
    // original value is kept and put back.
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return false;
  }
  // A bare file name has an empty parent path, which open would reject; it means the current
  // folder.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // Best effort: the new file is already in place, so a folder that cannot be opened or flushed
  // does not turn the result into a failure.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// True when the file at `path` holds exactly `text`.
bool HoldsExactly(const std::filesystem::path& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // Comparing type and size first avoids reading a file that cannot match.
  bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<std::uint64_t>(info.st_size) == text.size();
  if (same) {
    std::string bytes(text.size() + 1, '\0');  // one more: a file that grew meanwhile differs
    std::size_t done = 0;
    for (;;) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // End of file and a read error both leave the loop; the length check after it then rejects a
      // short read.
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
      if (done == bytes.size()) break;
    }
    same = done == text.size() && std::string_view(bytes.data(), done) == text;
  }
  ::close(fd);
  return same;
}
}  // namespace

// All or nothing: records collect in a local and reach `out.missions` only after the last one was
// read. On failure `out.error` says what was wrong and where.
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
  // Only direct children named Mission are visited; other elements under the root are skipped
  // without an error and do not count towards the record number.
  for (pugi::xml_node element = root.child("Mission"); element; element = element.next_sibling("Mission")) {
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

// Parses and saves a document without interpreting it, so any root name and any elements pass. It
// uses the same parse options and indentation as the missions code, which makes its output
// comparable with that of SerializeMissions.
ReserializedDocument ReserializeDocument(std::string_view utf8Xml) {
  ReserializedDocument out;
  pugi::xml_document doc;
  if (!Load(utf8Xml, doc, out.error)) return out;
  std::ostringstream text;
  doc.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
  out.text = text.str();
  return out;
}

// Replaces each non-ASCII character with one '?' and leaves markup alone, unlike AppendAsciiText:
// "né<" becomes "n?<". The result is never longer than the input, so the reserve is enough.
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

// Builds the copy directly as a string, in the layout pugixml would give it. The us-ascii label
// holds because field text passes through AppendAsciiText and the rest is ASCII literals and
// digits.
std::string MissionsCopyText(const Missions& missions) {
  std::string out;
  out.reserve(64 + missions.missions.size() * 1024);
  out += "<?xml version=\"1.0\" encoding=\"us-ascii\"?>\n";
  if (missions.missions.empty()) {
    out += "<Missions />\n";
    return out;
  }
  out += "<Missions>\n";
  // Room for the longest int, "-2147483648", at 11 characters. to_chars adds no terminator, so the
  // length comes from its end pointer.
  char number[16];
  for (const Mission& mission : missions.missions) {
    out += "  <Mission>\n";
    for (const std::string& line : mission.objective) AppendElement(out, "objective", line);
    for (const std::string& line : mission.instructions) AppendElement(out, "instructions", line);
    for (const TextField& f : kTextFields) AppendElement(out, f.name, mission.*f.field);
    for (const IntField& f : kIntFields) {
      const auto end = std::to_chars(number, number + sizeof number, mission.*f.field).ptr;
      AppendElement(out, f.name, std::string_view(number, static_cast<std::size_t>(end - number)));
    }
    out += "  </Mission>\n";
  }
  out += "</Missions>\n";
  return out;
}

bool WriteMissionsCopy(const std::filesystem::path& path, const Missions& missions) {
  return WriteMissionsCopyText(path, MissionsCopyText(missions));
}

// Returns true when the file holds `text` afterwards, whether or not it had to be written. A
// failure is logged here, so a caller need not log it again.
bool WriteMissionsCopyText(const std::filesystem::path& path, std::string_view text) {
  // The same bytes again would only cost a flush to disk; anything else (an older copy, another
  // encoding, the same records written otherwise) is replaced.
  if (HoldsExactly(path, text)) return true;
  if (!WriteAtomically(path, text)) {
    Log::Error(fmt::format("Missions copy {} cannot be written: {}", path.string(), ErrnoText()));
    return false;
  }
  return true;
}

}  // namespace platform::xml
