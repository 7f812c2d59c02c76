/*
 * Maps build indices to scene builders and hands load requests to the current engine.
 */
#include "platform/engine/Scene.h"

#include <map>

#include "platform/engine/Engine.h"

namespace platform::engine {
namespace {
std::map<int, SceneInfo>& Scenes() {
  // Created on first use, so registrations during static initialisation find it ready.
  static std::map<int, SceneInfo> scenes;
  return scenes;
}
}  // namespace

void SceneRegistry::Register(int buildIndex, std::string name, SceneBuilder build) {
  // Registering an index again overwrites its entry in place, so pointers from Find stay valid.
  Scenes()[buildIndex] = SceneInfo{buildIndex, std::move(name), std::move(build)};
}

const SceneInfo* SceneRegistry::Find(int buildIndex) {
  auto it = Scenes().find(buildIndex);
  return it == Scenes().end() ? nullptr : &it->second;
}

void SceneManager::LoadScene(int buildIndex) { Engine::Current().LoadScene(buildIndex); }
int SceneManager::ActiveSceneIndex() { return Engine::Current().ActiveSceneIndex(); }

}  // namespace platform::engine
