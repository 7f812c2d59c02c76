#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform::engine {

class Engine;

// Writes a scene as a scene file (see SceneLoader): every object of the engine in creation order and
// every component in the order it was added, through the bindings alone. Call it inside the build
// scope the scene was built in, before Awake runs.
class SceneExporter {
 public:
  // False with one line per fault (a component of no bound class, a reference out of the scene).
  // `skipped` names fields the file cannot hold (records), which the file then leaves out.
  static bool Export(const Engine& engine, nlohmann::ordered_json& out, std::vector<std::string>& errors,
                     std::vector<std::string>& skipped);
  // Builds scene `buildIndex` in a fresh engine as a load does (from its file), or with its C++
  // builder, and writes it as its file's text.
  static bool ExportBuilt(int buildIndex, std::string& text, std::vector<std::string>& errors,
                          std::vector<std::string>& skipped, bool fromBuilder = false);
  // The file's text: a comment line, then the document with short lists and records on one line.
  [[nodiscard]] static std::string Text(const nlohmann::ordered_json& document, const std::string& comment);
};

}  // namespace platform::engine
