#pragma once
#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

struct ClassInfo;
struct MemberInfo;
struct AssetKind;

// A scene file: JSON (comments allowed) whose "objects" list is the scene in creation order. An
// entry makes an object ("name", "tag", "layer", "active", "transform", "components" keyed by bound
// class name, "children" made right after it), adds components to an object made earlier
// ("extend": path), or starts from a template ("template": name, the entry's own keys merged over
// it). Fields are set by their bound names; references are paths in the tree ("UIMain/Main1",
// "name[1]" for the second sibling of that name, "path:Text" or "path:Text[1]" for a component,
// {"AudioClip": "clickSound"} for an asset). Components are added in the order they are read, so
// creation and update order are the file's.
class SceneLoader {
 public:
  SceneLoader();
  ~SceneLoader();
  SceneLoader(SceneLoader&&) noexcept;
  SceneLoader& operator=(SceneLoader&&) noexcept;

  // Parses and checks the whole file; false with one line per fault ("FILE: /json/path: reason"),
  // and then Build does nothing. Objects are made only by Build, so a refused scene leaves nothing.
  bool Parse(std::string_view text, std::string fileName);
  bool Check(const nlohmann::ordered_json& document, std::string fileName);
  [[nodiscard]] const std::vector<std::string>& Errors() const noexcept { return errors; }
  [[nodiscard]] bool Ok() const noexcept { return errors.empty() && plan != nullptr; }

  // Builds the checked scene in the current engine, as a scene builder does (inside the load's
  // build scope, so Awake and OnEnable run once it is all there).
  void Build() const;

  struct Plan;

 private:
  std::vector<std::string> errors;
  std::unique_ptr<Plan> plan;
};

}  // namespace platform::engine
