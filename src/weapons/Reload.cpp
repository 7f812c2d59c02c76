/*
 * Loads the active scene again by its index, and binds that action under a string name.
 */
#include "weapons/Reload.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {}  // namespace

void Reload::ReloadLevel() {
  const int index = engine::SceneManager::ActiveSceneIndex();
  // A negative index loads nothing.
  if (index >= 0) engine::SceneManager::LoadScene(index);
}

namespace {
const bool bound = engine::Bind<Reload>("Reload").Handler("ReloadLevel", &Reload::ReloadLevel);
}  // namespace

}  // namespace gz
