/*
 * Maps build indices to scene builders and lets JSON files take the place of builders registered
 * in code. A file is parsed into a SceneLoader first, and only a successful parse swaps in a
 * builder that calls that loader. Two process-wide maps hold the state: one for the scenes, one
 * for those read from a folder, which can be reloaded. Scenes must be registered before files are
 * applied, since files are looked up by registered name.
 */
#include "platform/engine/Scene.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneLoader.h"

namespace platform::engine {
namespace {
std::map<int, SceneInfo>& Scenes() {
  static std::map<int, SceneInfo> scenes;
  return scenes;
}

struct SceneFile {
  std::filesystem::path path;
  std::shared_ptr<SceneLoader> loader;
};
std::map<int, SceneFile>& Files() {
  static std::map<int, SceneFile> files;
  return files;
}

// Appends the loader's errors to the caller's list, so one pass can report the faults of several
// files.
bool ReadChecked(const std::filesystem::path& path, SceneLoader& loader, std::vector<std::string>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(path.string() + ": /: cannot be read");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (loader.Parse(text.str(), path.string())) return true;
  errors.insert(errors.end(), loader.Errors().begin(), loader.Errors().end());
  return false;
}

// GZ_SCENE_DIR: every scene from the files of that folder, for running the tests on them. A fault
// in a file ends the process (exit 2) before any scene is built.
void FromEnvironment() {
  // The static initializer runs this once per process. UseSceneFiles must not call Find or
  // FromEnvironment, as that would re-enter this initialization.
  static const bool done = [] {
    const char* dir = std::getenv("GZ_SCENE_DIR");
    if (!dir || !*dir) return true;
    std::vector<std::string> errors;
    if (!SceneRegistry::UseSceneFiles(dir, errors)) {
      for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
      std::exit(2);
    }
    return true;
  }();
  (void)done;
}
}  // namespace

void SceneRegistry::Register(int buildIndex, std::string name, SceneBuilder build) {
  // Copied before build is moved from, so SceneInfo keeps the code builder even after a file
  // replaces the active one.
  SceneBuilder code = build;
  Scenes()[buildIndex] = SceneInfo{buildIndex, std::move(name), std::move(build), std::move(code)};
}

const SceneInfo* SceneRegistry::Find(int buildIndex) {
  FromEnvironment();
  auto it = Scenes().find(buildIndex);
  return it == Scenes().end() ? nullptr : &it->second;
}

void SceneRegistry::UseShippedFile(int buildIndex) {
  static std::mutex lock;
  std::lock_guard<std::mutex> hold(lock);
  FromEnvironment();
  auto it = Scenes().find(buildIndex);
  // A scene already taken from a folder keeps that file; the shipped one does not override it.
  if (it == Scenes().end() || Files().count(buildIndex)) return;
  const std::string path = "scenes/" + FileName(it->second);
  const auto text = Resources::LoadText(path);
  if (!text) return;
  auto loader = std::make_shared<SceneLoader>();
  if (!loader->Parse(*text, "content/" + path)) {
    for (const auto& e : loader->Errors()) std::fprintf(stderr, "%s\n", e.c_str());
    std::exit(2);
  }
  it->second.build = [loader] { loader->Build(); };
}

std::vector<int> SceneRegistry::Indices() {
  std::vector<int> out;
  for (const auto& [index, info] : Scenes()) out.push_back(index);
  return out;
}

std::string SceneRegistry::FileName(const SceneInfo& scene) {
  std::string name = scene.name;
  // "Level1" becomes "level1.json". The unsigned char cast matters because tolower is undefined
  // for negative char values other than EOF.
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return name + ".json";
}

bool SceneRegistry::UseSceneFiles(const std::filesystem::path& scenesDir, std::vector<std::string>& errors) {
  std::map<int, SceneFile> read;
  for (const auto& [index, info] : Scenes()) {
    const std::filesystem::path path = scenesDir / FileName(info);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    auto loader = std::make_shared<SceneLoader>();
    if (ReadChecked(path, *loader, errors)) read[index] = {path, loader};
  }
  // Nothing has been swapped yet, so one bad file leaves every builder as it was. Errors already
  // in the list on entry also count as failure.
  if (!errors.empty()) return false;
  for (auto& [index, file] : read) {
    Scenes()[index].build = [loader = file.loader] { loader->Build(); };
    Files()[index] = std::move(file);
  }
  return true;
}

bool SceneRegistry::ReloadSceneFile(int buildIndex, std::vector<std::string>& errors) {
  auto it = Files().find(buildIndex);
  if (it == Files().end()) {
    errors.push_back("scene " + std::to_string(buildIndex) + " is not read from a file");
    return false;
  }
  // Parses into a fresh loader, so a failed reload keeps the previous scene working.
  auto loader = std::make_shared<SceneLoader>();
  if (!ReadChecked(it->second.path, *loader, errors)) return false;
  it->second.loader = loader;
  // The lambda shares ownership of its loader, so copies of the old builder stay valid after the
  // swap.
  Scenes()[buildIndex].build = [loader] { loader->Build(); };
  return true;
}

void SceneManager::LoadScene(int buildIndex) {
  Engine::Current().LoadScene(buildIndex);
}
int SceneManager::ActiveSceneIndex() {
  return Engine::Current().ActiveSceneIndex();
}

}  // namespace platform::engine
