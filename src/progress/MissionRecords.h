#pragma once
#include <optional>

#include "platform/xml/Missions.h"

namespace gz {

// The mission records file: the "Missions" resource and its ASCII copy "Missions.xml" in the data
// folder.
class MissionRecords {
 public:
  static constexpr const char* kResourceName = "Missions";
  static constexpr const char* kCopyName = "Missions.xml";

  // nullopt, after one logged error, when the resource is missing or does not parse.
  [[nodiscard]] static std::optional<platform::xml::Missions> Load();
  // Writes the ASCII copy in the data folder unless the file already holds exactly its bytes
  // (whatever an earlier copy held); does nothing in a run without a data folder.
  static bool WriteCopy(const platform::xml::Missions& missions);
  // What every screen that reads the records does: Load, then the copy.
  [[nodiscard]] static std::optional<platform::xml::Missions> LoadAndCopy();
  // The record of a level; levels past the last record reuse the records from the first again
  // (level 31 of 30 records uses record 1). Null for a level below 1 or an empty file.
  [[nodiscard]] static const platform::xml::Mission* ForLevel(
      const std::vector<platform::xml::Mission>& missions, int level);
  [[nodiscard]] static const platform::xml::Mission* ForLevel(const platform::xml::Missions& missions,
                                                              int level);
};

}  // namespace gz
