/*
 * Keeps the run's clips, shaders and materials in one engine module and lets scene files refer to
 * them by text. The static functions reach that module through the current engine, so they need
 * one running. Clips and shaders are looked up by name and shared, while each Create adds another
 * material, even under a name already used.
 */
#include "platform/media/Assets.h"

#include "platform/engine/Reflection.h"

namespace platform::media {
namespace {
AssetStore& Store() {
  return engine::Engine::Current().GetModule<AssetStore>();
}
}  // namespace

AssetStore::AssetStore() {
  for (const char* s :
       {"Standard", "Unlit/Color", "UI/Default", "MyShader/UIImageGrey", "Particles/Standard Unlit"})
    shaders[s] = Shader{s};
}

// The map holds pointers, so a clip's address stays the same as others are added.
AudioClip& AudioClip::Get(std::string_view name) {
  auto& clips = Store().clips;
  auto it = clips.find(name);
  if (it == clips.end()) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::string(name);
    it = clips.emplace(std::string(name), std::move(clip)).first;
  }
  return *it->second;
}

// The pointer leads into the store's map: adding other shaders leaves it valid, removing this one
// does not.
const Shader* Shader::Find(std::string_view name) {
  auto& shaders = Store().shaders;
  auto it = shaders.find(name);
  return it == shaders.end() ? nullptr : &it->second;
}

void Shader::Add(std::string_view name) {
  Store().shaders[std::string(name)] = Shader{std::string(name)};
}

void Shader::Remove(std::string_view name) {
  auto& shaders = Store().shaders;
  if (auto it = shaders.find(name); it != shaders.end()) shaders.erase(it);
}

Material& Material::Create(const Shader& shader, std::string_view name) {
  return Create(shader.name, name);
}

Material& Material::Create(std::string_view shaderName, std::string_view name) {
  auto m = std::make_unique<Material>();
  m->shaderName = std::string(shaderName);
  m->name = std::string(name);
  // Taken before the move, which leaves m null; the material itself stays put when the vector
  // grows.
  Material& ref = *m;
  Store().materials.push_back(std::move(m));
  return ref;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats.find(property);
  return it == floats.end() ? 0.0f : it->second;
}

// Replaces both maps whole, so properties the other material lacks are gone afterwards. The shader
// and the name stay.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  floats = other.floats;
  colors = other.colors;
}

namespace {
// Scene files name a clip by its name ("clickSound"); every clip of a run is made on first use.
const bool boundClip = [] {
  engine::Reflection::RegisterAsset(
      {"AudioClip", typeid(AudioClip),
       [](const engine::Object& o) { return static_cast<const AudioClip&>(o).name; },
       [](std::string_view name) -> engine::Object* {
         // With no engine there is no store to hold the clip, so the lookup gives null.
         return engine::Engine::CurrentOrNull() ? &AudioClip::Get(name) : nullptr;
       }});
  // A material is written "shader:name", and each reference to one in a file makes its own, as
  // the scenes' builders give every body its own material.
  engine::Reflection::RegisterAsset(
      {"Material", typeid(Material),
       [](const engine::Object& o) {
         const auto& m = static_cast<const Material&>(o);
         return m.shaderName + ":" + m.name;
       },
       [](std::string_view text) -> engine::Object* {
         // The first colon splits the text: "Standard:Wall:2" gives shader "Standard" and name
         // "Wall:2". Text without a colon gives null.
         const std::size_t colon = text.find(':');
         if (colon == std::string_view::npos || !engine::Engine::CurrentOrNull()) return nullptr;
         return &Material::Create(text.substr(0, colon), text.substr(colon + 1));
       }});
  return true;
}();
}  // namespace

}  // namespace platform::media
