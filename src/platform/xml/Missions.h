#pragma once
#include <string>
#include <vector>

namespace platform::xml {

// One level's record of the mission records file (record n belongs to level n).
struct Mission {
  std::vector<std::string> objective;
  std::vector<std::string> instructions;
  std::string mission1, mission2, mission3;
  int clear1 = 0, clear2 = 0, clear3 = 0;  // carried in the file; nothing reads them
  int xp1 = 0, xp2 = 0, xp3 = 0;
  int cash1 = 0, cash2 = 0, cash3 = 0;

  bool operator==(const Mission&) const = default;
};

struct Missions {
  std::vector<Mission> missions;

  bool operator==(const Missions&) const = default;
};

}  // namespace platform::xml
