#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

// Builds a scene's objects with GameObject::Create and AddComponent; Awake and OnEnable run
// once the whole scene is built, so builders set fields freely after adding components.
using SceneBuilder = std::function<void()>;

struct SceneInfo {
  int buildIndex = -1;
  std::string name;
  SceneBuilder build;  // what a load runs: the scene's file, else its C++ builder
  SceneBuilder
      code;  // the C++ builder, for writing the file again (`greyzone scene export N --from-builders`)
};

class SceneRegistry {
 public:
  static void Register(int buildIndex, std::string name, SceneBuilder build);
  [[nodiscard]] static const SceneInfo* Find(int buildIndex);
  [[nodiscard]] static std::vector<int> Indices();

  // The scene's file name in a content folder's scenes/ ("menu.json" for "Menu").
  [[nodiscard]] static std::string FileName(const SceneInfo& scene);
  // From now on every scene that has a file in `scenesDir` is built from it. Each file is read and
  // checked first; on any fault nothing changes and `errors` holds one line per fault.
  static bool UseSceneFiles(const std::filesystem::path& scenesDir, std::vector<std::string>& errors);
  // From now on scene `buildIndex` is built from its file shipped in the binary
  // (content/scenes/NAME.json), unless GZ_SCENE_DIR or --content gave one already. A fault in a
  // shipped file ends the process (exit 2): the scene file tests catch it first.
  static void UseShippedFile(int buildIndex);
  // Reads the running scene's file again (the designer's reload); false, with the faults, when it is
  // refused, and the scene stays as it was.
  static bool ReloadSceneFile(int buildIndex, std::vector<std::string>& errors);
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
