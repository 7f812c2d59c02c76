/*
 * Serves clips, shaders and materials from the store owned by the current engine, so every lookup
 * needs a running engine. A missing clip is created on the spot, a missing shader yields null, and
 * each material request makes a new entry even if the name is taken.
 */
#include "platform/media/Assets.h"

namespace platform::media {
namespace {
AssetStore& Store() { return engine::Engine::Current().GetModule<AssetStore>(); }
}  // namespace

AssetStore::AssetStore() {
  for (const char* s : {"Standard", "Unlit/Color", "UI/Default", "MyShader/UIImageGrey", "Particles/Standard Unlit"})
    shaders[s] = Shader{s};
}

AudioClip& AudioClip::Get(std::string_view name) {
  auto& clips = Store().clips;
  auto it = clips.find(name);
  if (it == clips.end()) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::string(name);
    // The map owns the clip through a pointer, so references handed out earlier survive later
    // insertions.
    it = clips.emplace(std::string(name), std::move(clip)).first;
  }
  return *it->second;
}

const Shader* Shader::Find(std::string_view name) {
  auto& shaders = Store().shaders;
  auto it = shaders.find(name);
  return it == shaders.end() ? nullptr : &it->second;
}

void Shader::Add(std::string_view name) { Store().shaders[std::string(name)] = Shader{std::string(name)}; }

void Shader::Remove(std::string_view name) {
  auto& shaders = Store().shaders;
  if (auto it = shaders.find(name); it != shaders.end()) shaders.erase(it);
}

Material& Material::Create(const Shader& shader, std::string_view name) { return Create(shader.name, name); }

Material& Material::Create(std::string_view shaderName, std::string_view name) {
  auto m = std::make_unique<Material>();
  m->shaderName = std::string(shaderName);
  m->name = std::string(name);
  // Taken before the move empties m; the material keeps its address when the vector reallocates.
  Material& ref = *m;
  Store().materials.push_back(std::move(m));
  return ref;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats.find(property);
  return it == floats.end() ? 0.0f : it->second;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  // Both maps are replaced, so properties found only here are lost; name and shader stay.
  floats = other.floats;
  colors = other.colors;
}

}  // namespace platform::media
