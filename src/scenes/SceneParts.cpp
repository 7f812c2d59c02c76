/*
 * Keeps two lists of scene builders, one for gameplay and one for the menu. Constructing a
 * registration object appends to a list; a later Build call sorts a copy of that list and runs its
 * parts against the shared anchors. The lists are not emptied, so another Build call runs the same
 * parts again.
 */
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
// The function-local static is created on first use, so registrations from static objects in other
// source files find the list ready whatever their initialisation order.
std::vector<Entry>& Parts() {
  static std::vector<Entry> parts;
  return parts;
}

struct MenuEntry {
  int order;
  std::string name;
  MenuPart part;
};
std::vector<MenuEntry>& MenuParts() {
  static std::vector<MenuEntry> parts;
  return parts;
}
}  // namespace

GameplayPartRegistration::GameplayPartRegistration(int order, std::string name, GameplayPart part,
                                                   GameplayPhase phase) {
  Parts().push_back({order, std::move(name), std::move(part), phase});
}

void BuildGameplayParts(GameplayAnchors& anchors, GameplayPhase phase) {
  auto parts = Parts();
  std::sort(parts.begin(), parts.end(), [](const Entry& a, const Entry& b) {
    // The name breaks ties: (10, "a") runs before (10, "b"), and both before (20, "a"), regardless
    // of registration order.
    return std::tie(a.order, a.name) < std::tie(b.order, b.name);
  });
  for (auto& e : parts)
    if (e.phase == phase) e.part(anchors);
}

MenuPartRegistration::MenuPartRegistration(int order, std::string name, MenuPart part) {
  MenuParts().push_back({order, std::move(name), std::move(part)});
}

void BuildMenuParts(MenuAnchors& anchors) {
  auto parts = MenuParts();
  std::sort(parts.begin(), parts.end(), [](const MenuEntry& a, const MenuEntry& b) {
    return std::tie(a.order, a.name) < std::tie(b.order, b.name);
  });
  for (auto& e : parts) e.part(anchors);
}

void Touch(platform::engine::GameObject* g, platform::fps::TouchControl::Kind kind, std::string_view button) {
  if (!g) return;
  auto& control = g->AddComponent<platform::fps::TouchControl>();
  control.kind = kind;
  control.button = std::string(button);
}

}  // namespace gz::scenes
