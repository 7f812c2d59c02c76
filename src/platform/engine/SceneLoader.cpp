#include "platform/engine/SceneLoader.h"

#include <climits>
#include <cmath>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace platform::engine {
namespace {
using Json = nlohmann::ordered_json;

constexpr int kMaxDepth = 64;           // nesting of children and of templates
constexpr std::size_t kMaxArray = 1u << 16;  // elements of one array field

// Classes that sit on a user-interface object (one with a RectTransform).
const std::set<std::string, std::less<>> kUiClasses = {"Image", "Text", "Button", "Slider", "Toggle"};

std::string PointerToken(std::string_view key) {
  std::string out;
  for (char ch : key) {
    if (ch == '~') out += "~0";
    else if (ch == '/') out += "~1";
    else out += ch;
  }
  return out;
}

struct RefTarget {
  enum class Kind { Null, Object, Transform, Component, Asset } kind = Kind::Null;
  int index = -1;  // object or component of the plan
  const AssetKind* asset = nullptr;
  std::string assetName;
};

struct FieldSet {
  const MemberInfo* member = nullptr;
  std::string path;  // in the file, for later checks
  bool array = false;
  bool numbers = false;  // a value record (or an array of them)
  bool ref = false;      // a reference (or an array of them)
  std::size_t count = 0;
  std::vector<Value> values;
  std::vector<std::vector<float>> numberLists;
  std::vector<RefTarget> refs;
};

struct PendingField {
  int owner;  // component index, or -1 - object index for an object's transform
  const MemberInfo* member;
  const Json* value;
  std::string path;
};
}  // namespace

struct SceneLoader::Plan {
  struct Object {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    int parent = -1;    // now (after the moves read so far)
    int madeUnder = -1;  // when made
    std::vector<int> children;
    std::vector<int> components;
    std::vector<FieldSet> transform;
  };
  struct Component {
    int object = -1;
    const ClassInfo* info = nullptr;
    int enabled = -1;  // -1: as made
    std::vector<FieldSet> fields;
  };
  std::vector<Object> objects;
  std::vector<int> roots;
  std::vector<Component> components;
  struct Step {
    enum class Kind { Object, Component, Move } kind;
    int index;
    int parent = -1;  // a move's new parent
  };
  std::vector<Step> steps;
};

namespace {
class Checker {
  using Plan = SceneLoader::Plan;

 public:
  Checker(SceneLoader::Plan& plan, std::vector<std::string>& errors, std::string file)
      : plan(plan), errors(errors), file(std::move(file)) {}

  void Run(const Json& doc) {
    if (!doc.is_object()) return Fail("", "a scene file is one JSON object");
    if (auto t = doc.find("templates"); t != doc.end()) {
      if (!t->is_object()) Fail("/templates", "templates are an object of named entries");
      else templates = &*t;
    }
    for (const auto& [key, v] : doc.items())
      if (key != "scene" && key != "name" && key != "templates" && key != "objects")
        Fail("/" + PointerToken(key), "unknown key \"" + key + "\" of a scene file");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) return Fail("/objects", "a scene file lists its objects in \"objects\"");
    for (std::size_t i = 0; i < objects->size(); ++i) Entry((*objects)[i], "/objects/" + std::to_string(i), -1, 0);
    if (!errors.empty()) return;
    for (const PendingField& f : pending) Field(f);
    if (errors.empty()) CheckButtons();
  }

 private:
  void Fail(const std::string& path, const std::string& reason) {
    if (errors.size() < 200) errors.push_back(file + ": " + (path.empty() ? "/" : path) + ": " + reason);
  }

  // The entry with its template chain merged under it.
  const Json* Expand(const Json& entry, const std::string& path, int depth) {
    auto t = entry.find("template");
    if (t == entry.end()) return &entry;
    if (!t->is_string()) return Fail(path + "/template", "a template is named by a string"), nullptr;
    if (depth >= kMaxDepth) return Fail(path + "/template", "templates nest too deep (a template that uses itself?)"), nullptr;
    if (!templates || !templates->contains(t->get<std::string>()))
      return Fail(path + "/template", "no template \"" + t->get<std::string>() + "\""), nullptr;
    const Json& base = (*templates)[t->get<std::string>()];
    if (!base.is_object()) return Fail(path + "/template", "a template is an object entry"), nullptr;
    const Json* expandedBase = Expand(base, "/templates/" + PointerToken(t->get<std::string>()), depth + 1);
    if (!expandedBase) return nullptr;
    Json merged = *expandedBase;
    Json own = entry;
    own.erase("template");
    merged.merge_patch(own);
    expanded.push_back(std::move(merged));
    return &expanded.back();
  }

  void Entry(const Json& raw, const std::string& path, int parent, int depth) {
    if (!raw.is_object()) return Fail(path, "an entry is an object");
    if (depth >= kMaxDepth) return Fail(path, "objects nest too deep");
    const Json* entry = Expand(raw, path, 0);
    if (!entry) return;
    if (auto move = entry->find("move"); move != entry->end()) return Move(*entry, path);
    if (auto ext = entry->find("extend"); ext != entry->end()) {
      if (!ext->is_string()) return Fail(path + "/extend", "an object to extend is named by its path");
      std::string why;
      const int target = ResolveObject(ext->get<std::string>(), why);
      if (target < 0) return Fail(path + "/extend", why);
      for (const auto& [key, v] : entry->items())
        if (key != "extend" && key != "components") Fail(path + "/" + PointerToken(key), "an extending entry adds components only");
      Components(*entry, path, target);
      return;
    }
    auto name = entry->find("name");
    if (name == entry->end() || !name->is_string()) return Fail(path + "/name", "every object has a name (a string)");
    Plan::Object object;
    object.name = name->get<std::string>();
    if (object.name.find_first_of("/:[]") != std::string::npos)
      return Fail(path + "/name", "an object name may not hold / : [ or ]");
    if (auto p = entry->find("parent"); p != entry->end()) {
      if (parent >= 0) return Fail(path + "/parent", "a child entry has its parent already");
      if (!p->is_string()) return Fail(path + "/parent", "a parent is named by its path");
      std::string why;
      parent = ResolveObject(p->get<std::string>(), why);
      if (parent < 0) return Fail(path + "/parent", why);
    }
    object.parent = parent;
    object.madeUnder = parent;
    for (const auto& [key, v] : entry->items()) {
      const std::string at = path + "/" + PointerToken(key);
      if (key == "name" || key == "parent" || key == "components" || key == "children" || key == "transform") continue;
      if (key == "tag") {
        if (!v.is_string()) Fail(at, "a tag is a string");
        else object.tag = v.get<std::string>();
      } else if (key == "layer") {
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 31) Fail(at, "a layer is an integer 0-31");
        else object.layer = v.get<int>();
      } else if (key == "active") {
        if (!v.is_boolean()) Fail(at, "active is true or false");
        else object.active = v.get<bool>();
      } else {
        Fail(at, "unknown key \"" + key + "\" of an object");
      }
    }
    const int index = static_cast<int>(plan.objects.size());
    plan.objects.push_back(std::move(object));
    plan.steps.push_back({Plan::Step::Kind::Object, index});
    if (parent >= 0) plan.objects[parent].children.push_back(index);
    else plan.roots.push_back(index);
    if (auto t = entry->find("transform"); t != entry->end()) {
      if (!t->is_object()) {
        Fail(path + "/transform", "a transform is an object of its fields");
      } else {
        const ClassInfo* info = Reflection::Find("Transform");
        for (const auto& [key, v] : t->items()) {
          const MemberInfo* m = info ? info->Find(key) : nullptr;
          if (!m || m->kind != MemberKind::Field) Fail(path + "/transform/" + PointerToken(key), "Transform has no field \"" + key + "\"");
          else pending.push_back({-1 - index, m, &v, path + "/transform/" + PointerToken(key)});
        }
      }
    }
    Components(*entry, path, index);
    if (auto c = entry->find("children"); c != entry->end()) {
      if (!c->is_array()) return Fail(path + "/children", "children are a list of entries");
      for (std::size_t i = 0; i < c->size(); ++i) Entry((*c)[i], path + "/children/" + std::to_string(i), index, depth + 1);
    }
  }

  // {"move": path, "parent": path}: an object made earlier goes under another, keeping its own
  // placement (a builder that reparents after making both).
  void Move(const Json& entry, const std::string& path) {
    for (const auto& [key, v] : entry.items())
      if (key != "move" && key != "parent") return Fail(path + "/" + PointerToken(key), "a move names the object and its new parent only");
    const Json& what = entry.at("move");
    auto to = entry.find("parent");
    if (!what.is_string()) return Fail(path + "/move", "the object to move is named by its path");
    if (to == entry.end() || !to->is_string()) return Fail(path + "/parent", "a move names the new parent's path");
    std::string why;
    const int object = ResolveObject(what.get<std::string>(), why);
    if (object < 0) return Fail(path + "/move", why);
    const int parent = ResolveObject(to->get<std::string>(), why);
    if (parent < 0) return Fail(path + "/parent", why);
    for (int at = parent; at >= 0; at = plan.objects[at].parent)
      if (at == object) return Fail(path + "/parent", "an object cannot go under itself");
    auto& from = plan.objects[object].parent >= 0 ? plan.objects[plan.objects[object].parent].children : plan.roots;
    std::erase(from, object);
    plan.objects[object].parent = parent;
    plan.objects[parent].children.push_back(object);
    plan.steps.push_back({Plan::Step::Kind::Move, object, parent});
  }

  void Components(const Json& entry, const std::string& path, int object) {
    auto list = entry.find("components");
    if (list == entry.end()) return;
    if (!list->is_object()) return Fail(path + "/components", "components are an object keyed by class name");
    for (const auto& [className, body] : list->items()) {
      const std::string at = path + "/components/" + PointerToken(className);
      if (body.is_array()) {
        for (std::size_t i = 0; i < body.size(); ++i) ComponentEntry(className, body[i], at + "/" + std::to_string(i), object);
      } else {
        ComponentEntry(className, body, at, object);
      }
    }
  }

  void ComponentEntry(const std::string& className, const Json& body, const std::string& path, int object) {
    const ClassInfo* info = Reflection::Find(className);
    if (!info) return Fail(path, "no bound class \"" + className + "\"");
    if (className == "Transform" || className == "GameObject")
      return Fail(path, className + " is the object's own: set it in the object's entry");
    if (!info->add) return Fail(path, className + " cannot be added to an object");
    if (kUiClasses.count(className)) {
      bool hasRect = false;
      for (int c : plan.objects[object].components) hasRect = hasRect || plan.components[c].info->name == "RectTransform";
      if (!hasRect) return Fail(path, className + " belongs on a user-interface object: add a RectTransform before it");
    }
    if (!body.is_object()) return Fail(path, "a component is an object of its fields");
    const int index = static_cast<int>(plan.components.size());
    Plan::Component component;
    component.object = object;
    component.info = info;
    for (const auto& [key, v] : body.items()) {
      const std::string at = path + "/" + PointerToken(key);
      const MemberInfo* m = info->Find(key);
      if (!m && key == "enabled") {
        if (!v.is_boolean()) Fail(at, "enabled is true or false");
        else component.enabled = v.get<bool>() ? 1 : 0;
        continue;
      }
      if (!m || m->kind != MemberKind::Field) {
        Fail(at, className + " has no field \"" + key + "\"");
        continue;
      }
      pending.push_back({index, m, &v, at});
    }
    plan.components.push_back(std::move(component));
    plan.objects[object].components.push_back(index);
    plan.steps.push_back({Plan::Step::Kind::Component, index});
  }

  // "a/b[1]/c": a root, then children, each the k-th of its name (0 when not given).
  int ResolveObject(std::string_view path, std::string& why) const {
    if (path.empty()) return why = "an empty path", -1;
    const std::vector<int>* level = &plan.roots;
    int found = -1;
    std::size_t start = 0;
    while (start <= path.size()) {
      const std::size_t slash = path.find('/', start);
      std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
      std::size_t nth = 0;
      if (!segment.empty() && segment.back() == ']') {
        const std::size_t open = segment.rfind('[');
        if (open == std::string_view::npos) return why = "a malformed path \"" + std::string(path) + "\"", -1;
        const std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
        if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string_view::npos)
          return why = "a malformed path \"" + std::string(path) + "\"", -1;
        nth = std::stoul(std::string(digits));
        segment = segment.substr(0, open);
      }
      found = -1;
      std::size_t seen = 0;
      for (int i : *level)
        if (plan.objects[i].name == segment && seen++ == nth) {
          found = i;
          break;
        }
      if (found < 0) return why = "\"" + std::string(path) + "\" is no object of the scene (made before this entry)", -1;
      if (slash == std::string_view::npos) break;
      level = &plan.objects[found].children;
      start = slash + 1;
    }
    return found;
  }

  bool ResolveRef(const Json& v, RefTarget& out, std::string& why) const {
    if (v.is_null()) return out.kind = RefTarget::Kind::Null, true;
    if (v.is_object()) {
      if (v.size() != 1 || !v.begin().value().is_string()) return why = "an asset is {\"Kind\": \"name\"}", false;
      const AssetKind* kind = Reflection::FindAsset(v.begin().key());
      if (!kind) return why = "no asset kind \"" + v.begin().key() + "\"", false;
      out.kind = RefTarget::Kind::Asset;
      out.asset = kind;
      out.assetName = v.begin().value().get<std::string>();
      return true;
    }
    if (!v.is_string()) return why = "a reference is a path, an asset or null", false;
    const std::string text = v.get<std::string>();
    const std::size_t colon = text.find(':');
    const int object = ResolveObject(std::string_view(text).substr(0, colon), why);
    if (object < 0) return false;
    if (colon == std::string::npos) return out.kind = RefTarget::Kind::Object, out.index = object, true;
    std::string className = text.substr(colon + 1);
    std::size_t nth = 0;
    if (!className.empty() && className.back() == ']') {
      const std::size_t open = className.rfind('[');
      const std::string digits = open == std::string::npos ? "" : className.substr(open + 1, className.size() - open - 2);
      if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return why = "a malformed component in \"" + text + "\"", false;
      nth = std::stoul(digits);
      className.resize(open);
    }
    if (className == "Transform" && nth == 0) return out.kind = RefTarget::Kind::Transform, out.index = object, true;
    std::size_t seen = 0;
    for (int c : plan.objects[object].components)
      if (plan.components[c].info->name == className && seen++ == nth)
        return out.kind = RefTarget::Kind::Component, out.index = c, true;
    return why = "\"" + text + "\" has no such component", false;
  }

  // A detached instance of what the reference would point at, to ask the field whether it fits.
  const Object* Sample(const RefTarget& r) {
    switch (r.kind) {
      case RefTarget::Kind::Object:
        return &sampleObject;
      case RefTarget::Kind::Transform:
        return &sampleTransform;
      case RefTarget::Kind::Component: {
        const ClassInfo* info = plan.components[r.index].info;
        auto& made = samples[info];
        if (!made && info->make) made = info->make();
        return made.get();
      }
      default:
        return nullptr;
    }
  }

  bool Scalar(const std::string& type, const Json& v, Value& out, std::string& why) const {
    if (type == "int") {
      if (!v.is_number_integer()) return why = "an int is wanted", false;
      if (v.is_number_unsigned() ? v.get<unsigned long long>() > INT_MAX
                                 : (v.get<long long>() > INT_MAX || v.get<long long>() < INT_MIN))
        return why = "the int is out of range", false;
      return out = v.get<int>(), true;
    }
    if (type == "float") {
      if (!v.is_number()) return why = "a number is wanted", false;
      const double d = v.get<double>();
      if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return why = "the number is out of range", false;
      return out = static_cast<float>(d), true;
    }
    if (type == "bool") {
      if (!v.is_boolean()) return why = "true or false is wanted", false;
      return out = v.get<bool>(), true;
    }
    if (type == "string") {
      if (!v.is_string()) return why = "a string is wanted", false;
      return out = v.get<std::string>(), true;
    }
    if (type == "value") {
      if (v.is_null()) return out = std::monostate{}, true;
      if (v.is_boolean()) return Scalar("bool", v, out, why);
      if (v.is_number_integer()) return Scalar("int", v, out, why);
      if (v.is_number_float()) return Scalar("float", v, out, why);
      if (v.is_string()) return Scalar("string", v, out, why);
      return why = "a value is null, a bool, a number or a string", false;
    }
    return why = "a field of type " + type + " cannot be set from a scene file", false;
  }

  bool Numbers(std::size_t n, const Json& v, std::vector<float>& out, std::string& why) const {
    if (!v.is_array() || v.size() != n) return why = "a list of " + std::to_string(n) + " numbers is wanted", false;
    out.clear();
    for (const auto& x : v) {
      Value f;
      if (!Scalar("float", x, f, why)) return false;
      out.push_back(std::get<float>(f));
    }
    return true;
  }

  static std::size_t NumberCountOf(std::string_view type) {
    if (type == "Vector2") return 2;
    if (type == "Vector3") return 3;
    if (type == "Vector4" || type == "Color" || type == "Quaternion") return 4;
    return 0;
  }

  bool Element(const std::string& type, const MemberInfo* m, const Json& v, FieldSet& set, std::string& why) {
    if (const std::size_t n = NumberCountOf(type)) {
      std::vector<float> numbers;
      if (!Numbers(n, v, numbers, why)) return false;
      set.numbers = true;
      set.numberLists.push_back(std::move(numbers));
      return true;
    }
    if (type == "ref") {
      RefTarget r;
      if (!ResolveRef(v, r, why)) return false;
      if (const Object* sample = Sample(r); sample && m->acceptsRef && !m->acceptsRef(sample))
        return why = "\"" + v.get<std::string>() + "\" is not of the kind this field points at", false;
      set.ref = true;
      set.refs.push_back(std::move(r));
      return true;
    }
    Value value;
    if (!Scalar(type, v, value, why)) return false;
    set.values.push_back(std::move(value));
    return true;
  }

  void Field(const PendingField& f) {
    FieldSet set;
    set.member = f.member;
    set.path = f.path;
    const std::string& type = f.member->type;
    std::string why;
    const bool isArray = type.size() > 2 && type.compare(type.size() - 2, 2, "[]") == 0;
    if (isArray) {
      const std::string element = type.substr(0, type.size() - 2);
      if (!f.value->is_array()) return Fail(f.path, "a list is wanted");
      if (f.value->size() > kMaxArray) return Fail(f.path, "the list is too long");
      if (!f.member->resize) {
        // A fixed array: the list must fill it exactly.
        const ClassInfo* info = f.owner >= 0 ? plan.components[f.owner].info : nullptr;
        auto& made = samples[info];
        if (info && !made && info->make) made = info->make();
        const std::size_t size = made && f.member->size ? f.member->size(made.get()) : 0;
        if (f.value->size() != size) return Fail(f.path, "a list of exactly " + std::to_string(size) + " is wanted");
      }
      set.array = true;
      set.count = f.value->size();
      for (std::size_t i = 0; i < f.value->size(); ++i)
        if (!Element(element, f.member, (*f.value)[i], set, why)) return Fail(f.path + "/" + std::to_string(i), why);
      if (element == "ref" ? !f.member->setAt : (set.numbers ? !f.member->setNumbersAt : !f.member->setAt))
        return Fail(f.path, "a field of type " + type + " cannot be set from a scene file");
    } else {
      if (!Element(type, f.member, *f.value, set, why)) return Fail(f.path, why);
      if (set.numbers ? !f.member->setNumbers : !f.member->set)
        return Fail(f.path, "a field of type " + type + " cannot be set from a scene file");
    }
    if (f.owner >= 0) plan.components[f.owner].fields.push_back(std::move(set));
    else plan.objects[-1 - f.owner].transform.push_back(std::move(set));
  }

  void CheckButtons() {
    for (const auto& c : plan.components) {
      if (c.info->name != "Button") continue;
      const FieldSet* target = nullptr;
      const FieldSet* handler = nullptr;
      for (const auto& f : c.fields) {
        if (f.member->name == "target") target = &f;
        if (f.member->name == "handler") handler = &f;
      }
      if (!handler) continue;
      const std::string name = std::get<std::string>(handler->values.front());
      if (name.empty()) continue;
      const std::string& at = handler->path;
      if (!target || target->refs.front().kind != RefTarget::Kind::Component) {
        Fail(at, "handler \"" + name + "\" has no component to call it on (set target)");
        continue;
      }
      const ClassInfo* on = plan.components[target->refs.front().index].info;
      const MemberInfo* m = on->Find(name);
      if (!m || (m->kind != MemberKind::Handler && m->kind != MemberKind::Operation))
        Fail(at, on->name + " has no handler \"" + name + "\"");
    }
  }

  SceneLoader::Plan& plan;
  std::vector<std::string>& errors;
  std::string file;
  const Json* templates = nullptr;
  std::deque<Json> expanded;
  std::vector<PendingField> pending;
  std::map<const ClassInfo*, std::unique_ptr<platform::engine::Component>> samples;
  GameObject sampleObject;
  Transform sampleTransform;
};

Value RefValue(const RefTarget& r, const std::vector<GameObject*>& objects, const std::vector<Component*>& components) {
  switch (r.kind) {
    case RefTarget::Kind::Object:
      return static_cast<Object*>(objects[r.index]);
    case RefTarget::Kind::Transform:
      return static_cast<Object*>(&objects[r.index]->transform());
    case RefTarget::Kind::Component:
      return static_cast<Object*>(components[r.index]);
    case RefTarget::Kind::Asset:
      return r.asset->get(r.assetName);
    case RefTarget::Kind::Null:
      break;
  }
  return static_cast<Object*>(nullptr);
}

void Apply(Component* c, const FieldSet& f, bool refs, const std::vector<GameObject*>& objects,
           const std::vector<Component*>& components) {
  if (f.ref != refs) return;
  const MemberInfo& m = *f.member;
  if (!f.array) {
    if (f.ref) m.set(c, RefValue(f.refs.front(), objects, components));
    else if (f.numbers) m.setNumbers(c, f.numberLists.front());
    else m.set(c, f.values.front());
    return;
  }
  if (m.resize) m.resize(c, f.count);
  for (std::size_t i = 0; i < f.count; ++i) {
    if (f.ref) m.setAt(c, i, RefValue(f.refs[i], objects, components));
    else if (f.numbers) m.setNumbersAt(c, i, f.numberLists[i]);
    else m.setAt(c, i, f.values[i]);
  }
}
}  // namespace

SceneLoader::SceneLoader() = default;
SceneLoader::~SceneLoader() = default;
SceneLoader::SceneLoader(SceneLoader&&) noexcept = default;
SceneLoader& SceneLoader::operator=(SceneLoader&&) noexcept = default;

bool SceneLoader::Parse(std::string_view text, std::string fileName) {
  errors.clear();
  plan.reset();
  Json doc = Json::parse(text, nullptr, false, true);
  if (doc.is_discarded()) {
    // Parse once more for the position of the fault; the first pass never throws.
    try {
      const Json again = Json::parse(text, nullptr, true, true);
      (void)again;
      errors.push_back(fileName + ": /: not valid JSON");
    } catch (const nlohmann::json::parse_error& e) {
      errors.push_back(fileName + ": /: not valid JSON (byte " + std::to_string(e.byte) + ")");
    }
    return false;
  }
  return Check(doc, std::move(fileName));
}

bool SceneLoader::Check(const nlohmann::ordered_json& document, std::string fileName) {
  errors.clear();
  auto made = std::make_unique<Plan>();
  Checker(*made, errors, std::move(fileName)).Run(document);
  if (errors.empty()) plan = std::move(made);
  return errors.empty();
}

void SceneLoader::Build() const {
  if (!Ok()) return;
  std::vector<GameObject*> objects(plan->objects.size(), nullptr);
  std::vector<Component*> components(plan->components.size(), nullptr);
  for (const Plan::Step& step : plan->steps) {
    const int index = step.index;
    if (step.kind == Plan::Step::Kind::Move) {
      objects[index]->transform().SetParent(&objects[step.parent]->transform(), false);
    } else if (step.kind == Plan::Step::Kind::Object) {
      const Plan::Object& o = plan->objects[index];
      GameObject& g = GameObject::Create(o.name, o.madeUnder >= 0 ? &objects[o.madeUnder]->transform() : nullptr);
      g.tag = o.tag;
      g.layer = o.layer;
      for (const FieldSet& f : o.transform) Apply(&g.transform(), f, false, objects, components);
      if (!o.active) g.SetActive(false);
      objects[index] = &g;
    } else {
      const Plan::Component& c = plan->components[index];
      Component* made = c.info->add(*objects[c.object]);
      for (const FieldSet& f : c.fields) Apply(made, f, false, objects, components);
      if (c.enabled >= 0) made->SetEnabled(c.enabled == 1);
      components[index] = made;
    }
  }
  for (std::size_t i = 0; i < plan->components.size(); ++i)
    for (const FieldSet& f : plan->components[i].fields) Apply(components[i], f, true, objects, components);
  for (std::size_t i = 0; i < plan->objects.size(); ++i)
    for (const FieldSet& f : plan->objects[i].transform) Apply(&objects[i]->transform(), f, true, objects, components);
}

}  // namespace platform::engine
