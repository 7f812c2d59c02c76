#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

// A part of a scene that is code rather than data (an enemy's body with its colliders and hit
// boxes): a scene file names it, {"factory": "EnemyBody", ...its parameters}, and the factory
// writes the entry it stands for, which the loader then checks and builds like the file's own.
// The exporter asks each factory whether an entry is one it makes and then writes the short form.
struct SceneFactory {
  std::string name;
  // The entry made from `params` (the factory entry without "factory" and "parent"); false with
  // the reason when the parameters make nothing.
  std::function<bool(const nlohmann::ordered_json& params, nlohmann::ordered_json& entry, std::string& why)>
      make;
  // The parameters that would make `entry`, or false when it is none of this factory's. The
  // exporter writes the factory entry only where `make` gives `entry` back exactly.
  std::function<bool(const nlohmann::ordered_json& entry, nlohmann::ordered_json& params)> recognise;
};

class SceneFactories {
 public:
  static void Register(SceneFactory factory);
  [[nodiscard]] static const SceneFactory* Find(std::string_view name);
  [[nodiscard]] static const std::vector<SceneFactory>& All();
};

// Put one in the factory's .cpp: registers it at start-up.
struct SceneFactoryRegistration {
  explicit SceneFactoryRegistration(SceneFactory factory) { SceneFactories::Register(std::move(factory)); }
};

}  // namespace platform::engine
