#include "scenes/SceneParts.h"

#include <algorithm>
#include <tuple>

namespace gz::scenes {
namespace {
struct Entry {
  int order;
  std::string name;
  GameplayPart part;
  GameplayPhase phase;
};
std::vector<Entry>& Parts() {
  static std::vector<Entry> parts;
  return parts;
}
}  // namespace

GameplayPartRegistration::GameplayPartRegistration(int order, std::string name, GameplayPart part,
                                                   GameplayPhase phase) {
  Parts().push_back({order, std::move(name), std::move(part), phase});
}

void BuildGameplayParts(GameplayAnchors& anchors, GameplayPhase phase) {
  auto parts = Parts();
  std::sort(parts.begin(), parts.end(),
            [](const Entry& a, const Entry& b) { return std::tie(a.order, a.name) < std::tie(b.order, b.name); });
  for (auto& e : parts)
    if (e.phase == phase) e.part(anchors);
}

}  // namespace gz::scenes
