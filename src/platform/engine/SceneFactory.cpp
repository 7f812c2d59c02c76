/*
 * Keeps one process-wide list of scene factories, searched by exact name; registering a name again
 * replaces the earlier entry in place.
 */
#include "platform/engine/SceneFactory.h"

#include <nlohmann/json.hpp>

namespace platform::engine {
namespace {
// Made on the first call, so registrations during static initialisation find it constructed.
std::vector<SceneFactory>& Factories() {
  static std::vector<SceneFactory> factories;
  return factories;
}
}  // namespace

void SceneFactories::Register(SceneFactory factory) {
  for (SceneFactory& f : Factories())
    if (f.name == factory.name) {
      f = std::move(factory);
      return;
    }
  Factories().push_back(std::move(factory));
}

const SceneFactory* SceneFactories::Find(std::string_view name) {
  for (const SceneFactory& f : Factories())
    if (f.name == name) return &f;
  return nullptr;
}

const std::vector<SceneFactory>& SceneFactories::All() {
  return Factories();
}

}  // namespace platform::engine
