#include "progress/MissionRecords.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/xml/MissionsXml.h"

namespace gz {
namespace engine = platform::engine;
namespace xml = platform::xml;

namespace {
// The resource is built in, so every level start would parse the same text again: the records are
// parsed once a run and handed out as copies (a test that replaces the resource gives another text,
// which is parsed again). The copy's bytes are kept with the records they were made from.
struct Parsed {
  std::string text;
  xml::Missions missions;
};
struct Copied {
  xml::Missions missions;
  std::string text;
};
thread_local std::optional<Parsed> lastParsed;
thread_local std::optional<Copied> lastCopied;
}  // namespace

std::optional<xml::Missions> MissionRecords::Load() {
  const std::optional<std::string_view> text = engine::Resources::LoadText(kResourceName);
  if (text && lastParsed && lastParsed->text == *text) return lastParsed->missions;
  if (!text) {
    engine::Log::Error(std::string("Mission records: the \"") + kResourceName +
                       "\" resource is missing from the build (content/Missions.xml); levels play without "
                       "objectives or mission lines.");
    return std::nullopt;
  }
  // Parsed once: re-serialising the document and reading that text back gives the same records.
  xml::ParsedMissions parsed = xml::ParseMissions(*text);
  if (!parsed.missions) {
    engine::Log::Error(std::string("Mission records: the \"") + kResourceName +
                       "\" resource does not parse (" + parsed.error +
                       "); fix content/Missions.xml. Levels play without objectives or mission lines.");
    return std::nullopt;
  }
  lastParsed = Parsed{std::string(*text), *parsed.missions};
  return std::move(parsed.missions);
}

bool MissionRecords::WriteCopy(const xml::Missions& missions) {
  // A run without a data folder (tests, in-memory runs) writes no files.
  if (engine::Engine::Current().dataDir().empty()) return false;
  const std::filesystem::path path = engine::Resources::PersistentDataPath() / kCopyName;
  if (!lastCopied || lastCopied->missions != missions)
    lastCopied = Copied{missions, xml::MissionsCopyText(missions)};
  return xml::WriteMissionsCopyText(path, lastCopied->text);
}

std::optional<xml::Missions> MissionRecords::LoadAndCopy() {
  std::optional<xml::Missions> missions = Load();
  if (missions) WriteCopy(*missions);
  return missions;
}

const xml::Mission* MissionRecords::ForLevel(const std::vector<xml::Mission>& missions, int level) {
  if (level < 1 || missions.empty()) return nullptr;
  const auto count = missions.size();
  return &missions[(static_cast<std::size_t>(level) - 1) % count];
}

const xml::Mission* MissionRecords::ForLevel(const xml::Missions& missions, int level) {
  return ForLevel(missions.missions, level);
}

}  // namespace gz
