#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace platform::media {

// A sound asset, shared by every source that plays it. Lives for the whole run.
class AudioClip final : public engine::Object {
 public:
  std::string name;
  float length = 1.0f;  // seconds

  // The run's clip of that name, made on first use.
  [[nodiscard]] static AudioClip& Get(std::string_view name);
};

class Shader {
 public:
  std::string name;
  // A shader the build ships, or null (the game logs "null" and goes on).
  [[nodiscard]] static const Shader* Find(std::string_view name);
  // Tests and content may add or remove shaders of the run.
  static void Add(std::string_view name);
  static void Remove(std::string_view name);
};

// A material: a shader and its float and colour properties. Lives for the whole run.
class Material final : public engine::Object {
 public:
  std::string name;
  std::string shaderName;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, engine::Color, std::less<>> colors;

  [[nodiscard]] static Material& Create(const Shader& shader, std::string_view name = {});
  [[nodiscard]] static Material& Create(std::string_view shaderName, std::string_view name = {});

  void SetFloat(std::string_view property, float value) { floats[std::string(property)] = value; }
  [[nodiscard]] float GetFloat(std::string_view property) const;
  void SetColor(std::string_view property, engine::Color value) { colors[std::string(property)] = value; }
  void CopyPropertiesFromMaterial(const Material& other);
};

// The run's assets (clips, materials, shaders); an engine module, so a new run starts clean.
class AssetStore final : public engine::EngineModule {
 public:
  AssetStore();
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
  std::vector<std::unique_ptr<Material>> materials;
  std::map<std::string, Shader, std::less<>> shaders;
};

}  // namespace platform::media
