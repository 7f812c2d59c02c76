// The factory "EnemyBody": an enemy's body as its kind makes it (capsule, collider, the brain's
// hunting values; a soldier's gun and muzzle flash; a zombie's health and head hit box). Scene
// files name it, {"factory": "EnemyBody", "kind": "Zombie", "name": …, "transform": …}; the entry's
// own keys go over what it makes.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Layers.h"
#include "platform/engine/SceneFactory.h"

namespace gz::scenes {
namespace {
using Json = nlohmann::ordered_json;

struct Kind {
  const char* name;
  double sightRange, fieldOfView, walkSpeed, stopDistance, attackRange, attackInterval, removeTime;
  Json color;
};
// Zombies smell the player all round and far, walk slowly and strike; soldiers look ahead, keep
// their distance and fire bursts. (A soldier's health comes after its muzzle flash is made, so its
// file writes it on its own.)
const Kind kKinds[] = {
    {"Zombie", 45.0, 360.0, 1.2, 1.2, 1.8, 1.5, 15.0, Json::array({0.5, 0.65, 0.15, 1.0})},
    {"Soldier", 25.0, 170.0, 1.5, 10.0, 20.0, 2.0, 0.05, Json::array({0.8, 0.12, 0.08, 1.0})},
};
constexpr int kCapsule = 2;
constexpr int kSphere = 1;

Json Head() {
  return Json{{"name", "Head"},
              {"tag", "HitBox"},
              {"layer", platform::layers::kCharacter},
              {"transform", {{"localPosition", {0.0, 1.3, 0.0}}, {"localScale", {0.5, 0.5, 0.5}}}},
              {"components",
               {{"MeshRenderer", {{"shape", kSphere}, {"color", {0.8, 0.6, 0.5, 1.0}}}},
                {"SphereCollider", {{"radius", 0.5}}},
                {"HitLocationDamage",
                 {{"damageMultiplier", 2.0}, {"enemy", "..:EnemyDamage"}, {"enemyAI", "..:EnemyAI"}}}}}};
}

bool Make(const Json& params, Json& entry, std::string& why) {
  const auto kind = params.find("kind");
  const Kind* k = nullptr;
  for (const Kind& each : kKinds)
    if (kind != params.end() && kind->is_string() && *kind == each.name) k = &each;
  if (!k) return why = "\"kind\" is \"Zombie\" or \"Soldier\"", false;
  for (const auto& [key, v] : params.items())
    if (key != "kind") return why = "no parameter \"" + key + "\" (EnemyBody takes \"kind\")", false;
  const bool soldier = std::string(k->name) == "Soldier";
  Json components = Json::object();
  components["MeshRenderer"] = {
      {"material", {{"Material", "Dissolve:EnemySkin"}}}, {"shape", kCapsule}, {"color", k->color}};
  components["CapsuleCollider"] = {{"radius", 0.5}, {"height", 2.0}};
  components["EnemyAI"] = {{"fieldOfView", k->fieldOfView}, {"sightRange", k->sightRange},
                           {"walkSpeed", k->walkSpeed},     {"stopDistance", k->stopDistance},
                           {"attackRange", k->attackRange}, {"attackInterval", k->attackInterval}};
  Json children = Json::array();
  if (soldier) {
    components["NPCAttack"] = {{"burstShots", 3},
                               {"randomShots", 3},
                               {"muzzleFlash", "./muzzleFlash:MeshRenderer"},
                               {"firesnd", {{"AudioClip", "firesnd"}}}};
    components["AudioSource"] = Json::object();
    children.push_back(
        {{"name", "muzzleFlash"},
         {"transform", {{"localPosition", {0.35, 0.6, 0.8}}, {"localScale", {0.15, 0.15, 0.15}}}},
         {"components",
          {{"MeshRenderer", {{"shape", kSphere}, {"color", {1.0, 0.85, 0.3, 1.0}}, {"enabled", false}}}}}});
  } else {
    components["EnemyDamage"] = {{"removeTime", k->removeTime}, {"ai", ".:EnemyAI"}};
    components["ReverseSpawn"] = Json::object();
    components["DestroyEnemies"] = {{"healthEnemies", ".:EnemyDamage"}};
    children.push_back(Head());
  }
  entry = Json::object();
  entry["tag"] = "Flesh";
  entry["layer"] = platform::layers::kCharacter;
  entry["components"] = std::move(components);
  entry["children"] = std::move(children);
  return true;
}

bool Recognise(const Json& entry, Json& params) {
  const auto c = entry.find("components");
  if (c == entry.end() || !c->is_object() || !c->contains("EnemyAI") || !c->contains("CapsuleCollider"))
    return false;
  params = {{"kind", c->contains("NPCAttack") ? "Soldier" : "Zombie"}};
  return true;
}

const platform::engine::SceneFactoryRegistration registration{{"EnemyBody", Make, Recognise}};
}  // namespace
}  // namespace gz::scenes
