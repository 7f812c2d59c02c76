#include "level/MissionRecords.h"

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

bool MissionRecords::WriteCopy(const xml::Missions& missions) {
  // A run without a data folder (tests, in-memory runs) writes no files.
  if (engine::Engine::Current().dataDir().empty()) return false;
  return xml::WriteMissionsCopy(engine::Resources::PersistentDataPath() / kCopyName, missions);
}

const xml::Mission* MissionRecords::ForLevel(const xml::Missions& missions, int level) {
  if (level < 1 || missions.missions.empty()) return nullptr;
  const auto count = missions.missions.size();
  return &missions.missions[(static_cast<std::size_t>(level) - 1) % count];
}

}  // namespace gz
