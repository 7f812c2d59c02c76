#include "level/MissionRecords.h"

#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/xml/MissionsXml.h"

namespace gz {
namespace engine = platform::engine;
namespace xml = platform::xml;

std::optional<xml::Missions> MissionRecords::Load() {
  const std::optional<std::string_view> text = engine::Resources::LoadText(kResourceName);
  if (!text) {
    engine::Log::Error(std::string("Mission records: the \"") + kResourceName +
                       "\" resource is missing from the build (content/Missions.xml); levels play without "
                       "objectives or mission lines.");
    return std::nullopt;
  }
  const xml::ReserializedDocument document = xml::ReserializeDocument(*text);
  xml::ParsedMissions parsed;
  if (document.text) parsed = xml::ParseMissions(*document.text);
  if (!document.text || !parsed.missions) {
    engine::Log::Error(std::string("Mission records: the \"") + kResourceName +
                       "\" resource does not parse (" + (document.text ? parsed.error : document.error) +
                       "); fix content/Missions.xml. Levels play without objectives or mission lines.");
    return std::nullopt;
  }
  return std::move(parsed.missions);
}

namespace {
// The records as the ASCII copy holds them: every non-ASCII character a '?'.
xml::Missions AsCopied(xml::Missions missions) {
  for (xml::Mission& m : missions.missions) {
    for (std::string& line : m.objective) line = xml::ToAscii(line);
    for (std::string& line : m.instructions) line = xml::ToAscii(line);
    for (std::string* text : {&m.mission1, &m.mission2, &m.mission3}) *text = xml::ToAscii(*text);
  }
  return missions;
}

// True when the copy at `path` already holds these records.
bool CopyHolds(const std::filesystem::path& path, const xml::Missions& missions) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const xml::ParsedMissions copy = xml::ParseMissions(text);
  return copy.missions && *copy.missions == AsCopied(missions);
}
}  // namespace

bool MissionRecords::WriteCopy(const xml::Missions& missions) {
  // A run without a data folder (tests, in-memory runs) writes no files.
  if (engine::Engine::Current().dataDir().empty()) return false;
  const std::filesystem::path path = engine::Resources::PersistentDataPath() / kCopyName;
  // An unchanged copy is left as it is: the same bytes again would only cost a flush to disk.
  if (CopyHolds(path, missions)) return true;
  return xml::WriteMissionsCopy(path, missions);
}

const xml::Mission* MissionRecords::ForLevel(const xml::Missions& missions, int level) {
  if (level < 1 || missions.missions.empty()) return nullptr;
  const auto count = missions.missions.size();
  return &missions.missions[(static_cast<std::size_t>(level) - 1) % count];
}

}  // namespace gz
