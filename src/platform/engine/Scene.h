#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform::engine {

// Builds a scene's objects with GameObject::Create and AddComponent; Awake and OnEnable run
// once the whole scene is built, so builders set fields freely after adding components.
using SceneBuilder = std::function<void()>;

struct SceneInfo {
  int buildIndex = -1;
  std::string name;
  SceneBuilder build;
};

class SceneRegistry {
 public:
  static void Register(int buildIndex, std::string name, SceneBuilder build);
  [[nodiscard]] static const SceneInfo* Find(int buildIndex);
};

// Put one in a scene builder's .cpp: registers the builder at start-up.
struct SceneRegistration {
  SceneRegistration(int buildIndex, std::string name, SceneBuilder build) {
    SceneRegistry::Register(buildIndex, std::move(name), std::move(build));
  }
};

class SceneManager {
 public:
  // Requested now, done at the start of the next frame.
  static void LoadScene(int buildIndex);
  // -1 while the empty start-up scene is loaded.
  [[nodiscard]] static int ActiveSceneIndex();
};

}  // namespace platform::engine
