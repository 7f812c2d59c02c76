#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/Missions.h"

namespace platform::xml {

struct ParsedMissions {
  std::optional<Missions> missions;
  std::string error;  // with line, column and byte offset; empty when parsed
};

struct ReserializedDocument {
  std::optional<std::string> text;
  std::string error;
};

// Reads the records from UTF-8 XML: root <Missions>, one <Mission> per level, every field an
// element. Malformed XML, another root or a number that is not an integer is an error, never a
// crash. Unknown elements are skipped; a missing field keeps its default.
[[nodiscard]] ParsedMissions ParseMissions(std::string_view utf8Xml);

// UTF-8 text with the declaration `<?xml version="1.0" encoding="utf-8"?>`, fields in file order.
[[nodiscard]] std::string SerializeMissions(const Missions& missions);

// The parsed document written back as UTF-8 text. Reading that text gives the same records as
// reading the original (the fuzz target checks it), so the loader parses only once.
[[nodiscard]] ReserializedDocument ReserializeDocument(std::string_view utf8Xml);

// The bytes of the ASCII copy in the data folder: declared "us-ascii", laid out and escaped as
// pugixml writes the records, each non-ASCII character (one whole UTF-8 sequence) one '?'.
[[nodiscard]] std::string MissionsCopyText(const Missions& missions);

// Writes the copy unless the file's bytes already are exactly MissionsCopyText. Written to a
// temporary file and renamed over the old copy, so a crash leaves either the old copy or the new one.
[[nodiscard]] bool WriteMissionsCopy(const std::filesystem::path& path, const Missions& missions);
// The same, for a text MissionsCopyText made earlier.
[[nodiscard]] bool WriteMissionsCopyText(const std::filesystem::path& path, std::string_view text);

// The transliteration WriteMissionsCopy applies; a byte that starts no valid sequence is one '?'.
[[nodiscard]] std::string ToAscii(std::string_view utf8);

}  // namespace platform::xml
