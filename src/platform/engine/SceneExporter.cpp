#include "platform/engine/SceneExporter.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace platform::engine {
namespace {
using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float, so files say 0.1, not 0.100000001.
Json Number(float f) { return Json(std::stod(fmt::format("{}", f))); }

struct Node {
  GameObject* object = nullptr;
  std::string extend;      // an entry adding components to an earlier object
  std::string parentPath;  // a top-level entry made under an earlier object, or a move's new parent
  std::string move;        // an object made earlier, moved under parentPath
  std::vector<Component*> components;
  std::vector<std::unique_ptr<Node>> children;
};

class Writer {
 public:
  Writer(const Engine& engine, std::vector<std::string>& errors, std::vector<std::string>& skipped)
      : engine(engine), errors(errors), skipped(skipped) {}

  Json Run() {
    Paths();
    Nest();
    Json objects = Json::array();
    for (const auto& n : top) objects.push_back(Entry(*n));
    Json doc;
    doc["objects"] = std::move(objects);
    return doc;
  }

 private:
  // Paths from the finished tree: each object the k-th of its name among its siblings.
  void Paths() {
    std::vector<const GameObject*> roots;
    for (const auto& g : engine.Objects())
      if (g->IsAlive() && !g->transform().parent()) roots.push_back(g.get());
    auto name = [&](const std::vector<const GameObject*>& siblings, const std::string& prefix) {
      std::map<std::string, int> seen;
      for (const GameObject* g : siblings) {
        const int k = seen[g->name]++;
        path[g] = prefix + g->name + (k > 0 ? "[" + std::to_string(k) + "]" : "");
        if (g->name.find_first_of("/:[]") != std::string::npos)
          errors.push_back("object \"" + path[g] + "\": a name with / : [ or ] cannot be written");
      }
    };
    std::vector<const GameObject*> level = roots;
    name(level, "");
    while (!level.empty()) {
      std::vector<const GameObject*> below;
      for (const GameObject* g : level) {
        std::vector<const GameObject*> children;
        for (const Transform* t : g->transform().Children())
          if (t->IsAlive()) children.push_back(&t->gameObject());
        name(children, path[g] + "/");
        below.insert(below.end(), children.begin(), children.end());
      }
      level = std::move(below);
    }
  }

  void Nest() {
    const std::vector<Component*>& order = engine.AwaitingAwake();
    std::size_t next = 0;
    std::vector<std::pair<GameObject*, Node*>> open;
    std::set<const GameObject*> made;
    auto place = [&](std::unique_ptr<Node> node) -> Node* {
      Node* raw = node.get();
      if (open.empty()) top.push_back(std::move(node));
      else open.back().second->children.push_back(std::move(node));
      return raw;
    };
    auto consume = [&](GameObject* current, Node* node) {
      while (next < order.size()) {
        Component* c = order[next];
        GameObject* owner = &c->gameObject();
        if (owner == current && node) {
          node->components.push_back(c);
        } else if (made.count(owner)) {
          // Written at the top level, where a reader looks for it; what follows names its parent.
          auto extend = std::make_unique<Node>();
          extend->extend = path[owner];
          extend->components.push_back(c);
          node = extend.get();
          top.push_back(std::move(extend));
          open.clear();
          current = owner;
        } else {
          return;
        }
        ++next;
      }
    };
    std::unordered_map<const GameObject*, std::size_t> created;
    for (const auto& holder : engine.Objects()) created[holder.get()] = created.size();
    for (const auto& holder : engine.Objects()) {
      GameObject* g = holder.get();
      if (!g->IsAlive()) continue;
      const Transform* parent = g->transform().parent();
      // Made before its parent and moved under it later: made at the top, moved once the parent is.
      const bool movedLater = parent && created[&parent->gameObject()] > created[g];
      if (movedLater) {
        open.clear();
        parent = nullptr;
        // Its path until the move: a root, the k-th of its name among the roots made so far.
        int k = 0;
        for (const auto& other : engine.Objects()) {
          if (other.get() == g) break;
          const Transform* p = other->transform().parent();
          if (other->IsAlive() && other->name == g->name && (!p || created[&p->gameObject()] > created[other.get()])) ++k;
        }
        before[g] = g->name + (k > 0 ? "[" + std::to_string(k) + "]" : "");
      }
      while (!open.empty() && &open.back().first->transform() != parent) open.pop_back();
      auto node = std::make_unique<Node>();
      node->object = g;
      if (open.empty() && parent) node->parentPath = path[&parent->gameObject()];
      Node* raw = place(std::move(node));
      open.emplace_back(g, raw);
      made.insert(g);
      consume(g, raw);
      bool moved = false;
      for (const Transform* child : g->transform().Children())
        if (created[&child->gameObject()] < created[g]) {
          auto move = std::make_unique<Node>();
          move->move = before[&child->gameObject()];
          move->parentPath = path[g];
          top.push_back(std::move(move));
          moved = true;
        }
      if (moved) open.clear();
    }
    consume(nullptr, nullptr);
    if (next < order.size()) errors.push_back("a component was added to an object not in the scene");
  }

  Json Ref(const Object* target, const std::string& where) {
    if (!target) return nullptr;
    if (auto* g = dynamic_cast<const GameObject*>(target)) {
      if (auto it = path.find(g); it != path.end()) return it->second;
    } else if (auto* c = dynamic_cast<const Component*>(target)) {
      const GameObject& owner = c->gameObject();
      auto it = path.find(&owner);
      if (it != path.end()) {
        if (dynamic_cast<const Transform*>(c)) return it->second + ":Transform";
        const ClassInfo* info = Reflection::Find(c->Type());
        if (info) {
          int k = 0;
          for (const auto& other : owner.Components()) {
            if (other.get() == c) break;
            if (other->Type() == c->Type()) ++k;
          }
          return it->second + ":" + info->name + (k > 0 ? "[" + std::to_string(k) + "]" : "");
        }
      }
    } else if (const AssetKind* kind = Reflection::FindAsset(typeid(*target))) {
      Json asset;
      asset[kind->name] = kind->nameOf(*target);
      return asset;
    }
    if (!sampling) errors.push_back(where + ": points outside the scene");
    return nullptr;
  }

  static Json Plain(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return Number(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return nullptr;
  }

  static Json Numbers(const std::vector<float>& v) {
    Json out = Json::array();
    for (float f : v) out.push_back(Number(f));
    return out;
  }

  static bool IsNumbers(std::string_view type) {
    return type == "Vector2" || type == "Vector3" || type == "Vector4" || type == "Color" || type == "Quaternion";
  }
  static bool IsPlain(std::string_view type) {
    return type == "int" || type == "float" || type == "bool" || type == "string" || type == "value";
  }

  // The field as the file writes it; false when the file cannot hold it.
  bool Field(Component* c, const MemberInfo& m, Json& out, const std::string& where) {
    const std::string& type = m.type;
    if (type.size() > 2 && type.compare(type.size() - 2, 2, "[]") == 0) {
      const std::string element = type.substr(0, type.size() - 2);
      if (!m.size || !(IsNumbers(element) || IsPlain(element) || element == "ref")) return false;
      out = Json::array();
      const std::size_t n = m.size(c);
      std::vector<Object*> targets = element == "ref" && m.refTargets ? m.refTargets(c) : std::vector<Object*>{};
      for (std::size_t i = 0; i < n; ++i) {
        if (element == "ref") out.push_back(Ref(i < targets.size() ? targets[i] : nullptr, where));
        else if (IsNumbers(element)) out.push_back(Numbers(m.getNumbersAt(c, i)));
        else out.push_back(Plain(m.getAt(c, i)));
      }
      return true;
    }
    if (type == "ref") {
      const Value v = m.get(c);
      const Object* const* o = std::get_if<Object*>(&v);
      out = Ref(o ? *o : nullptr, where);
      return true;
    }
    if (IsNumbers(type) && m.getNumbers) return out = Numbers(m.getNumbers(c)), true;
    if (IsPlain(type)) return out = Plain(m.get(c)), true;
    return false;
  }

  Json Fields(Component* c, const ClassInfo& info, const std::string& where) {
    auto& sample = defaults[&info];
    if (!sample && info.make) sample = info.make();
    Json out = Json::object();
    for (const MemberInfo& m : info.members) {
      if (m.kind != MemberKind::Field) continue;
      Json value;
      if (!Field(c, m, value, where + "/" + m.name)) {
        skipped.push_back(info.name + "." + m.name + " (" + m.type + ")");
        continue;
      }
      Json base;
      if (sample) {
        sampling = true;
        Field(sample.get(), m, base, where);
        sampling = false;
      } else if (info.name == "Transform") {
        base = m.name == "localRotation" ? Json::array({0.0, 0.0, 0.0, 1.0})
               : m.name == "localScale"  ? Json::array({1.0, 1.0, 1.0})
                                         : Json::array({0.0, 0.0, 0.0});
      }
      if (value != base) out[m.name] = std::move(value);
    }
    if (!c->enabled()) out["enabled"] = false;
    return out;
  }

  Json Entry(const Node& n) {
    Json e = Json::object();
    if (!n.move.empty()) {
      e["move"] = n.move;
      e["parent"] = n.parentPath;
      return e;
    }
    const std::string where = n.object ? path[n.object] : n.extend;
    if (n.object) {
      const GameObject& g = *n.object;
      e["name"] = g.name;
      if (!n.parentPath.empty()) e["parent"] = n.parentPath;
      if (g.tag != "Untagged") e["tag"] = g.tag;
      if (g.layer != 0) e["layer"] = static_cast<int>(g.layer);
      if (!g.activeSelf()) e["active"] = false;
      if (const ClassInfo* t = Reflection::Find("Transform")) {
        Json placement = Fields(&g.transform(), *t, where + ":Transform");
        placement.erase("enabled");
        if (!placement.empty()) e["transform"] = std::move(placement);
      }
    } else {
      e["extend"] = n.extend;
    }
    if (!n.components.empty()) {
      Json list = Json::object();
      for (Component* c : n.components) {
        const ClassInfo* info = Reflection::Find(c->Type());
        if (!info || !info->add) {
          errors.push_back(where + ": a component of a class no scene file can add (" + std::string(c->Type().name()) + ")");
          continue;
        }
        Json fields = Fields(c, *info, where + ":" + info->name);
        if (!list.contains(info->name)) {
          list[info->name] = std::move(fields);
        } else {
          Json& slot = list[info->name];
          // Two of one class on the object: a list of them. (An object whose first field list is
          // itself a JSON array cannot happen: a component's fields are an object.)
          if (!slot.is_array()) slot = Json::array({slot});
          slot.push_back(std::move(fields));
        }
      }
      e["components"] = std::move(list);
    }
    if (!n.children.empty()) {
      Json children = Json::array();
      for (const auto& child : n.children) children.push_back(Entry(*child));
      e["children"] = std::move(children);
    }
    return e;
  }

  const Engine& engine;
  std::vector<std::string>& errors;
  std::vector<std::string>& skipped;
  std::unordered_map<const GameObject*, std::string> path;
  std::unordered_map<const GameObject*, std::string> before;  // paths of moved objects before the move
  std::vector<std::unique_ptr<Node>> top;
  std::map<const ClassInfo*, std::unique_ptr<Component>> defaults;
  bool sampling = false;  // reading a class's defaults
};

bool Scalar(const Json& v) { return !v.is_object() && !v.is_array(); }

bool Flat(const Json& v) {
  if (Scalar(v)) return true;
  for (const auto& x : v) {
    if (Scalar(x)) continue;
    if (x.is_array()) {
      for (const auto& y : x)
        if (!Scalar(y)) return false;
      continue;
    }
    if (x.is_object() && x.size() == 1 && Scalar(x.begin().value())) continue;  // an asset
    return false;
  }
  return true;
}

void Write(const Json& v, std::string& out, int indent) {
  const std::string line = v.dump();
  if (Flat(v) && line.size() + static_cast<std::size_t>(indent) <= 110) {
    out += line;
    return;
  }
  const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
  if (v.is_array()) {
    out += "[\n";
    for (std::size_t i = 0; i < v.size(); ++i) {
      out += pad;
      Write(v[i], out, indent + 2);
      out += i + 1 < v.size() ? ",\n" : "\n";
    }
  } else {
    out += "{\n";
    std::size_t i = 0;
    for (const auto& [key, value] : v.items()) {
      out += pad + Json(key).dump() + ": ";
      Write(value, out, indent + 2);
      out += ++i < v.size() ? ",\n" : "\n";
    }
  }
  out += std::string(static_cast<std::size_t>(indent), ' ') + (v.is_array() ? "]" : "}");
}
}  // namespace

bool SceneExporter::Export(const Engine& engine, nlohmann::ordered_json& out, std::vector<std::string>& errors,
                           std::vector<std::string>& skipped) {
  out = Writer(engine, errors, skipped).Run();
  std::sort(skipped.begin(), skipped.end());
  skipped.erase(std::unique(skipped.begin(), skipped.end()), skipped.end());
  return errors.empty();
}

bool SceneExporter::ExportBuilt(int buildIndex, std::string& text, std::vector<std::string>& errors,
                                std::vector<std::string>& skipped) {
  const SceneInfo* info = SceneRegistry::Find(buildIndex);
  if (!info) {
    errors.push_back("scene " + std::to_string(buildIndex) + " is not in the build");
    return false;
  }
  Engine run;
  Json doc;
  {
    Engine::BuildScope scope(run);
    info->build();
    if (!Export(run, doc, errors, skipped)) return false;
  }
  Json file;
  file["scene"] = buildIndex;
  file["name"] = info->name;
  for (auto& [key, value] : doc.items()) file[key] = std::move(value);
  text = Text(file, "Scene " + std::to_string(buildIndex) + " (" + info->name +
                        "): the objects in creation order, written by `greyzone scene export " +
                        std::to_string(buildIndex) + "`.");
  return true;
}

std::string SceneExporter::Text(const nlohmann::ordered_json& document, const std::string& comment) {
  std::string out = "// " + comment + "\n";
  Write(document, out, 0);
  out += "\n";
  return out;
}

}  // namespace platform::engine
