/*
 * Turns a scene document into engine objects in two stages: a check that gathers faults and fills
 * a plan, then a build that replays the plan. The check walks entries in file order, merges
 * templates first and factories second, and records the making of objects and components, and the
 * moves, as steps. Field values wait in a list until the whole tree is known, because a reference
 * may name something made later in the file. The build runs the steps in order, setting plain
 * values as each thing is made, and sets references in a last pass. The two stages share plan
 * indices, which stand for objects and components until real ones exist.
 */
#include "platform/engine/SceneLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/SceneFactory.h"

namespace platform::engine {
namespace {
using Json = nlohmann::ordered_json;

// Both counts start at 0 and are refused at 64, so 64 levels pass and the 65th fails.
constexpr int kMaxDepth = 64;                // nesting of children and of templates
// Tested before the elements are read, so it also bounds the count later given to a field's
// resize: 65536 elements pass, 65537 do not.
constexpr std::size_t kMaxArray = 1u << 16;  // elements of one array field

// The keys of an object entry; a factory entry's other keys are the factory's parameters.
const std::set<std::string, std::less<>> kEntryKeys = {"name",   "parent",    "tag",        "layer",
                                                       "active", "transform", "components", "children"};

// Classes that sit on a user-interface object (one with a RectTransform).
const std::set<std::string, std::less<>> kUiClasses = {"Image", "Text", "Button", "Slider", "Toggle"};

// Escapes a key as one step of a JSON Pointer, so that a slash inside a key is not read as a
// separator: "a/b~c" becomes "a~1b~0c".
std::string PointerToken(std::string_view key) {
  if (key.find_first_of("~/") == std::string_view::npos) return std::string(key);
  std::string out;
  for (char ch : key) {
    if (ch == '~')
      out += "~0";
    else if (ch == '/')
      out += "~1";
    else
      out += ch;
  }
  return out;
}

// A checked reference, held as a plan index because nothing is built yet. For Transform the index
// is that of the object which owns it; an asset keeps its kind and name instead, and index stays
// -1.
struct RefTarget {
  enum class Kind { Null, Object, Transform, Component, Asset } kind = Kind::Null;
  int index = -1;  // object or component of the plan
  const AssetKind* asset = nullptr;
  std::string assetName;
};

// One checked assignment to a field. A plain field puts one element in values, numberLists or
// refs, an array puts `count` of them in one of these, and the two flags tell which. An empty list
// leaves all three empty and both flags false, so even an empty list of references is applied in
// the pass for plain values.
struct FieldSet {
  const MemberInfo* member = nullptr;
  // Where in the file (for later checks): a base path and the field's key, joined only for an error.
  const std::string* base = nullptr;
  const std::string* key = nullptr;
  bool array = false;
  bool numbers = false;  // a value record (or an array of them)
  bool ref = false;      // a reference (or an array of them)
  std::size_t count = 0;
  std::vector<Value> values;
  std::vector<std::vector<float>> numberLists;
  std::vector<RefTarget> refs;
};

// A field met while walking the entries, checked once the tree is complete. In `owner`, object 0
// is written as -1 and object 3 as -4, which keeps objects apart from component 0. The pointers
// reach into the document or the checker's deques, so both must stay unchanged until the last
// field is read.
struct PendingField {
  int owner;  // component index, or -1 - object index for an object's transform
  const MemberInfo* member;
  const Json* value;
  const std::string* base;
  const std::string* key;
};

// A member's type, read once per member rather than compared as text for every field.
enum class Code { Int, Float, Bool, String, Value, Ref, Vector2, Vector3, Vector4, Other };
struct TypeCode {
  Code code = Code::Other;
  bool array = false;
};
// Takes the brackets off first, so "Vector3[]" gives Vector3 with `array` set. A type not listed
// stays Other, which Field refuses. Color and Quaternion share a code with Vector4 because each is
// read as four floats.
TypeCode CodeOf(std::string_view type) {
  TypeCode t;
  if (type.size() > 2 && type.substr(type.size() - 2) == "[]") {
    t.array = true;
    type.remove_suffix(2);
  }
  if (type == "int")
    t.code = Code::Int;
  else if (type == "float")
    t.code = Code::Float;
  else if (type == "bool")
    t.code = Code::Bool;
  else if (type == "string")
    t.code = Code::String;
  else if (type == "value")
    t.code = Code::Value;
  else if (type == "ref")
    t.code = Code::Ref;
  else if (type == "Vector2")
    t.code = Code::Vector2;
  else if (type == "Vector3")
    t.code = Code::Vector3;
  else if (type == "Vector4" || type == "Color" || type == "Quaternion")
    t.code = Code::Vector4;
  return t;
}
}  // namespace

// The checked scene in flat arrays whose parts name each other by index, since the arrays grow
// during the check and a pointer into them would not last.
struct SceneLoader::Plan {
  struct Object {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    int parent = -1;     // now (after the moves read so far)
    // The build creates the object under this one and then replays the moves, so it must not use
    // `parent`, which already names the place after them.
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
  // `index` counts objects for Object and Move, and components for Component. The order of the
  // steps is the order in which the build does the work.
  struct Step {
    enum class Kind { Object, Component, Move } kind;
    int index;
    int parent = -1;  // a move's new parent
  };
  std::vector<Step> steps;
};

namespace {
// Serves one document and is then thrown away: its caches and views point into that document,
// which must outlive Run. Most faults are noted and the walk goes on, so one check can report
// several at once.
class Checker {
  using Plan = SceneLoader::Plan;

 public:
  Checker(SceneLoader::Plan& plan, std::vector<std::string>& errors, std::string file)
      : plan(plan), errors(errors), file(std::move(file)) {}

  void Run(const Json& doc) {
    if (!doc.is_object()) return Fail("", "a scene file is one JSON object");
    if (auto t = doc.find("templates"); t != doc.end()) {
      if (!t->is_object())
        Fail("/templates", "templates are an object of named entries");
      else
        templates = &*t;
    }
    // The values of "scene" and "name" are accepted here without being looked at.
    for (const auto& [key, v] : doc.items())
      if (key != "scene" && key != "name" && key != "templates" && key != "objects")
        Fail("/" + PointerToken(key), "unknown key \"" + key + "\" of a scene file");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array())
      return Fail("/objects", "a scene file lists its objects in \"objects\"");
    for (std::size_t i = 0; i < objects->size(); ++i)
      Entry((*objects)[i], "/objects/" + std::to_string(i), -1, 0);
    // With an entry missing from the plan, each reference to it would fail as well, so fields are
    // read only when every entry was good.
    if (!errors.empty()) return;
    treeFinal = true;  // every object is made and moved: paths now resolve for good
    for (const PendingField& f : pending) Field(f);
    // Fields are set in the order the class binds them, whatever order the file (or a template
    // merged under an entry) wrote them in.
    const auto byBinding = [](std::vector<FieldSet>& fields) {
      // Comparing addresses gives the binding order only while a class keeps its members side by
      // side in that order.
      std::stable_sort(fields.begin(), fields.end(),
                       [](const FieldSet& a, const FieldSet& b) { return a.member < b.member; });
    };
    for (auto& c : plan.components) byBinding(c.fields);
    for (auto& o : plan.objects) byBinding(o.transform);
    if (errors.empty()) CheckButtons();
  }

 private:
  // An empty path means the whole document and prints as "/". Faults after the first 200 are
  // dropped, but the list is then far from empty, so the check still fails.
  void Fail(const std::string& path, const std::string& reason) {
    if (errors.size() < 200) errors.push_back(file + ": " + (path.empty() ? "/" : path) + ": " + reason);
  }

  // An entry's keys in their merged order, each value pointing into the document, a factory's entry
  // or a merged value kept in `expanded`: an instance copies only the objects both it and its
  // template set (say "components"), not the template's whole tree.
  struct View {
    // A key that is present with a JSON null gives a valid pointer from find; a null pointer means
    // the key is absent.
    std::vector<std::pair<const std::string*, const Json*>> items;
    const Json* find(std::string_view key) const {
      for (const auto& [k, v] : items)
        if (*k == key) return v;
      return nullptr;
    }
  };

  // Borrows both keys and values, so `entry` must outlive the view. On an object it.key() refers
  // to the stored key, which makes its address good after the loop.
  static View ViewOf(const Json& entry) {
    View view;
    view.items.reserve(entry.size());
    for (auto it = entry.begin(); it != entry.end(); ++it) view.items.emplace_back(&it.key(), &it.value());
    return view;
  }

  // Looks through nested objects but not into arrays, because merge_patch replaces an array whole
  // and leaves the nulls in it alone.
  static bool HoldsNull(const Json& v) {
    if (!v.is_object()) return false;
    for (const auto& item : v)
      if (item.is_null() || HoldsNull(item)) return true;
    return false;
  }

  // `base` with `key: value` merged over it as merge_patch merges one key.
  void Over(View& base, const std::string& key, const Json& value) {
    auto at =
        std::find_if(base.items.begin(), base.items.end(), [&](const auto& kv) { return *kv.first == key; });
    // A null takes away what lies beneath. If a template sets "tag" and an instance writes "tag":
    // null, the key is gone and the object falls back to "Untagged".
    if (value.is_null()) {
      if (at != base.items.end()) base.items.erase(at);
      return;
    }
    const Json* merged = &value;
    const bool onObject = at != base.items.end() && at->second->is_object();
    // A merged copy is needed when both sides are objects, or when the new value holds nulls that
    // must vanish. Anything else is pointed at where it lies. For example {"A": {"y": null, "z":
    // 3}} over {"A": {"x": 1, "y": 2}} gives {"A": {"x": 1, "z": 3}}.
    if (value.is_object() && (onObject || HoldsNull(value))) {
      // Patched as a copy, since other instances share the value underneath.
      Json m = onObject ? *at->second : Json::object();
      // Keys already present keep their place and new ones go to the end. For "components" this
      // decides the order of adding: the template's classes come first, then the instance's new
      // ones.
      m.merge_patch(value);
      expanded.push_back(std::move(m));
      merged = &expanded.back();
    }
    if (at != base.items.end())
      at->second = merged;
    else
      base.items.emplace_back(&key, merged);
  }

  // The entry with its template chain merged under it. A template's own expansion is the same for
  // every instance, so it is made once.
  std::optional<View> Expand(const Json& entry, const std::string& path, int depth) {
    // `depth` is the number of templates already followed for this entry: Entry starts at 0 and
    // each step down the chain adds 1.
    auto t = entry.find("template");
    if (t == entry.end()) return ViewOf(entry);
    if (!t->is_string()) return Fail(path + "/template", "a template is named by a string"), std::nullopt;
    // This is what ends a cycle of templates. No expansion inside a cycle ever finishes, so none
    // is kept, and the depth climbs from 0 until it is refused here, with one fault.
    if (depth >= kMaxDepth)
      return Fail(path + "/template", "templates nest too deep (a template that uses itself?)"), std::nullopt;
    const std::string& name = t->get_ref<const std::string&>();
    const View* expandedBase = nullptr;
    // A kept expansion stands only where its chain of templates would not have nested too deep here.
    if (auto cached = expandedTemplates.find(name);
        cached != expandedTemplates.end() && depth + cached->second.links <= kMaxDepth) {
      // A kept chain of 3 templates fits at depth 61, as 61 + 3 = 64. At depth 62 it is expanded
      // again, so that the depth test can report the fault where it lies.
      expandedBase = &cached->second.view;
    } else {
      // With no templates object the iterator is an empty one that must not be compared; the test
      // of `templates` comes first in the condition below for that reason.
      auto found = templates ? templates->find(name) : Json::const_iterator{};
      if (!templates || found == templates->end())
        return Fail(path + "/template", "no template \"" + name + "\""), std::nullopt;
      const Json& base = *found;
      if (!base.is_object()) return Fail(path + "/template", "a template is an object entry"), std::nullopt;
      // Failures are not kept: each instance reports its template's faults as before.
      std::optional<View> made = Expand(base, "/templates/" + PointerToken(name), depth + 1);
      if (!made) return std::nullopt;
      // A template that uses no other counts 1, and one built on a chain of 2 counts 3. The lookup
      // of the inner template cannot miss, because the expansion that just succeeded went through
      // its kept entry.
      int links = 1;
      if (auto inner = base.find("template"); inner != base.end())
        links += expandedTemplates.at(inner->get_ref<const std::string&>()).links;
      expandedBase =
          &expandedTemplates.insert_or_assign(name, KeptTemplate{std::move(*made), links}).first->second.view;
    }
    // Copies pointers, not JSON, and leaves the kept expansion as it was for the next instance.
    // The "template" key is skipped below, so no merged view holds one.
    View merged = *expandedBase;
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (it.key() != "template") Over(merged, it.key(), it.value());
    return merged;
  }

  // {"factory": name, ...parameters, ...entry keys}: the entry the factory makes from its
  // parameters, with the entry's own keys (name, parent, transform, components …) merged over it.
  // A factory gives the same entry for the same parameters, so each set of them is made once.
  std::optional<View> Made(const View& entry, const std::string& path) {
    // The key is there because Entry tests for it first. It may come from a template, since
    // templates are merged before factories are run.
    const Json& name = *entry.find("factory");
    if (!name.is_string()) return Fail(path + "/factory", "a factory is named by a string"), std::nullopt;
    const SceneFactory* factory = SceneFactories::Find(name.get_ref<const std::string&>());
    if (!factory)
      return Fail(path + "/factory", "no factory \"" + name.get<std::string>() + "\""), std::nullopt;
    Json params = Json::object();
    // Every key that is not one of the entry's own counts as a parameter, so a misspelt key goes
    // to the factory and not to the unknown-key test. "extend" and "move" beside a factory are
    // parameters too.
    for (const auto& [key, v] : entry.items)
      if (*key != "factory" && !kEntryKeys.count(*key)) params[*key] = *v;
    // Kept by the parameters' exact text; a text that cannot be written (not UTF-8) is not kept.
    std::string key;
    try {
      // The text keeps the order the parameters were written in. The same set in another order
      // misses the cache and is made a second time, with no other effect.
      key = factory->name + '\n' + params.dump();
    } catch (const nlohmann::json::exception&) {
      key.clear();
    }
    const Json* made = nullptr;
    if (auto cached = key.empty() ? factoryMade.end() : factoryMade.find(key); cached != factoryMade.end()) {
      made = cached->second;
    } else {
      Json fresh;
      std::string why;
      if (!factory->make(params, fresh, why)) return Fail(path, factory->name + ": " + why), std::nullopt;
      // The result is not expanded again, so a factory or template named at its top would be left
      // standing. Its children may name them, because each child goes through Entry.
      if (!fresh.is_object() || fresh.contains("factory") || fresh.contains("template"))
        return Fail(path, factory->name + " made no plain entry"), std::nullopt;
      expanded.push_back(std::move(fresh));
      made = &expanded.back();
      if (!key.empty()) factoryMade.emplace(std::move(key), made);
    }
    // Only entry keys are merged over the result; the parameters end here. The unknown-key test in
    // Entry therefore sees what the factory wrote, not what it was given.
    View merged = ViewOf(*made);
    for (const auto& [k, v] : entry.items)
      if (kEntryKeys.count(*k)) Over(merged, *k, *v);
    return merged;
  }

  // Expands one entry and then treats it as a move, an extension or a new object. `parent` is a
  // plan index, or -1 for an entry of the top list. Steps are recorded for the object, then its
  // components, then its children, so that whatever a step needs has been made by an earlier one.
  void Entry(const Json& raw, const std::string& path, int parent, int depth) {
    if (!raw.is_object()) return Fail(path, "an entry is an object");
    if (depth >= kMaxDepth) return Fail(path, "objects nest too deep");
    std::optional<View> expandedEntry = Expand(raw, path, 0);
    if (!expandedEntry) return;
    if (expandedEntry->find("factory")) expandedEntry = Made(*expandedEntry, path);
    if (!expandedEntry) return;
    const View& entry = *expandedEntry;
    // Tested before "extend", so an entry with both keys is a move, and Move refuses the other
    // key.
    if (entry.find("move")) return Move(entry, path);
    if (const Json* ext = entry.find("extend")) {
      if (!ext->is_string()) return Fail(path + "/extend", "an object to extend is named by its path");
      std::string why;
      // Resolved at once against the tree as it stands, so the path can name only an object made
      // by an earlier entry.
      const int target = ResolveObject(ext->get<std::string>(), why);
      if (target < 0) return Fail(path + "/extend", why);
      for (const auto& [key, v] : entry.items)
        if (*key != "extend" && *key != "components" && *key != "children")
          Fail(path + "/" + PointerToken(*key), "an extending entry adds components and children only");
      Components(entry, path, target);
      // Objects made under it later (after its components), as the extending entry's children.
      if (const Json* c = entry.find("children")) {
        if (!c->is_array()) return Fail(path + "/children", "children are a list of entries");
        for (std::size_t i = 0; i < c->size(); ++i)
          Entry((*c)[i], path + "/children/" + std::to_string(i), target, depth + 1);
      }
      return;
    }
    const Json* name = entry.find("name");
    if (!name || !name->is_string()) return Fail(path + "/name", "every object has a name (a string)");
    Plan::Object object;
    object.name = name->get<std::string>();
    // Paths use these four characters for structure. Without the ban, a name could not be told
    // apart from the rest of a reference such as "a/b[1]:Image[0]".
    if (object.name.find_first_of("/:[]") != std::string::npos)
      return Fail(path + "/name", "an object name may not hold / : [ or ]");
    if (const Json* p = entry.find("parent")) {
      if (parent >= 0) return Fail(path + "/parent", "a child entry has its parent already");
      if (!p->is_string()) return Fail(path + "/parent", "a parent is named by its path");
      std::string why;
      parent = ResolveObject(p->get<std::string>(), why);
      if (parent < 0) return Fail(path + "/parent", why);
    }
    object.parent = parent;
    object.madeUnder = parent;
    for (const auto& [keyAt, valueAt] : entry.items) {
      const std::string& key = *keyAt;
      const Json& v = *valueAt;
      auto at = [&] { return path + "/" + PointerToken(key); };
      // Name and parent were read above; the other three need the object's index, which it gets
      // after this loop.
      if (key == "name" || key == "parent" || key == "components" || key == "children" || key == "transform")
        continue;
      if (key == "tag") {
        if (!v.is_string())
          Fail(at(), "a tag is a string");
        else
          object.tag = v.get<std::string>();
      } else if (key == "layer") {
        // An unsigned number beyond the range of long long turns negative in the conversion and is
        // refused by the same test: 18446744073709551615 reads as -1.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 31)
          Fail(at(), "a layer is an integer 0-31");
        else
          object.layer = v.get<int>();
      } else if (key == "active") {
        if (!v.is_boolean())
          Fail(at(), "active is true or false");
        else
          object.active = v.get<bool>();
      } else {
        Fail(at(), "unknown key \"" + key + "\" of an object");
      }
    }
    // The entries below this one add to plan.objects and may move its storage, so from here on the
    // object is reached by index and no reference to it is kept.
    const int index = static_cast<int>(plan.objects.size());
    plan.objects.push_back(std::move(object));
    plan.steps.push_back({Plan::Step::Kind::Object, index});
    if (parent >= 0)
      plan.objects[parent].children.push_back(index);
    else
      plan.roots.push_back(index);
    if (const Json* t = entry.find("transform")) {
      if (!t->is_object()) {
        Fail(path + "/transform", "a transform is an object of its fields");
      } else {
        const ClassInfo* info = Reflection::Find("Transform");
        const std::string* base = &bases.emplace_back(path + "/transform");
        for (auto it = t->begin(); it != t->end(); ++it) {
          // A null class (Transform not bound) makes every field unknown. A name bound as
          // something other than a field is refused with the same words.
          const MemberInfo* m = info ? info->Find(it.key()) : nullptr;
          if (!m || m->kind != MemberKind::Field)
            Fail(*base + "/" + PointerToken(it.key()), "Transform has no field \"" + it.key() + "\"");
          else
            pending.push_back({-1 - index, m, &it.value(), base, &it.key()});
        }
      }
    }
    Components(entry, path, index);
    if (const Json* c = entry.find("children")) {
      if (!c->is_array()) return Fail(path + "/children", "children are a list of entries");
      for (std::size_t i = 0; i < c->size(); ++i)
        Entry((*c)[i], path + "/children/" + std::to_string(i), index, depth + 1);
    }
  }

  // {"move": path, "parent": path}: an object made earlier goes under another, keeping its own
  // placement (a builder that reparents after making both).
  void Move(const View& entry, const std::string& path) {
    for (const auto& [key, v] : entry.items)
      if (*key != "move" && *key != "parent")
        return Fail(path + "/" + PointerToken(*key), "a move names the object and its new parent only");
    const Json& what = *entry.find("move");
    const Json* to = entry.find("parent");
    if (!what.is_string()) return Fail(path + "/move", "the object to move is named by its path");
    if (!to || !to->is_string()) return Fail(path + "/parent", "a move names the new parent's path");
    std::string why;
    const int object = ResolveObject(what.get<std::string>(), why);
    if (object < 0) return Fail(path + "/move", why);
    const int parent = ResolveObject(to->get<std::string>(), why);
    if (parent < 0) return Fail(path + "/parent", why);
    // Climbs from the new parent to its root. Moving "a" under "a/b" meets b and then a itself,
    // and is refused; without this the tree would hold a loop that this climb could never leave.
    for (int at = parent; at >= 0; at = plan.objects[at].parent)
      if (at == object) return Fail(path + "/parent", "an object cannot go under itself");
    auto& from =
        plan.objects[object].parent >= 0 ? plan.objects[plan.objects[object].parent].children : plan.roots;
    // Taken out of the old list before it is added to the new one, even when both are the same.
    // The object then comes last among its siblings, which renumbers equal names: of two children
    // "x", moving the first makes it "x[1]".
    std::erase(from, object);
    plan.objects[object].parent = parent;
    plan.objects[parent].children.push_back(object);
    plan.steps.push_back({Plan::Step::Kind::Move, object, parent});
  }

  void Components(const View& entry, const std::string& path, int object) {
    const Json* list = entry.find("components");
    if (!list) return;
    if (!list->is_object()) return Fail(path + "/components", "components are an object keyed by class name");
    for (const auto& [className, body] : list->items()) {
      const std::string at = path + "/components/" + PointerToken(className);
      // A list adds several components of one class: {"A": [{}, {}]} adds two, with faults
      // reported under /components/A/0 and /components/A/1. An empty list adds none.
      if (body.is_array()) {
        for (std::size_t i = 0; i < body.size(); ++i)
          ComponentEntry(className, body[i], at + "/" + std::to_string(i), object);
      } else {
        ComponentEntry(className, body, at, object);
      }
    }
  }

  void ComponentEntry(const std::string& className, const Json& body, const std::string& path, int object) {
    // A class that is not found is remembered as null, so the name is looked up once however often
    // the scene uses it.
    auto cached = classes.find(className);
    if (cached == classes.end()) cached = classes.emplace(className, Reflection::Find(className)).first;
    const ClassInfo* info = cached->second;
    if (!info) return Fail(path, "no bound class \"" + className + "\"");
    if (className == "Transform" || className == "GameObject")
      return Fail(path, className + " is the object's own: set it in the object's entry");
    if (!info->add) return Fail(path, className + " cannot be added to an object");
    // Only components already in the plan count. {"RectTransform": {}, "Image": {}} passes, while
    // the same two keys in the other order fail, because the build adds them in that order.
    if (kUiClasses.count(className)) {
      bool hasRect = false;
      for (int c : plan.objects[object].components)
        hasRect = hasRect || plan.components[c].info->name == "RectTransform";
      if (!hasRect)
        return Fail(path, className + " belongs on a user-interface object: add a RectTransform before it");
    }
    if (!body.is_object()) return Fail(path, "a component is an object of its fields");
    const int index = static_cast<int>(plan.components.size());
    Plan::Component component;
    component.object = object;
    component.info = info;
    const std::string* base = &bases.emplace_back(path);
    for (auto it = body.begin(); it != body.end(); ++it) {
      const std::string& key = it.key();
      const Json& v = it.value();
      const MemberInfo* m = MemberNamed(info, key);
      // A member that the class itself binds as "enabled" comes first and is read like other
      // fields. Otherwise the key sets the component's own state, which the build applies after
      // the plain fields.
      if (!m && key == "enabled") {
        if (!v.is_boolean())
          Fail(path + "/enabled", "enabled is true or false");
        else
          component.enabled = v.get<bool>() ? 1 : 0;
        continue;
      }
      if (!m || m->kind != MemberKind::Field) {
        Fail(path + "/" + PointerToken(key), className + " has no field \"" + key + "\"");
        continue;
      }
      pending.push_back({index, m, &v, base, &key});
    }
    // Planned even when one of its fields was at fault, so that a later entry which relies on this
    // component does not add a fault of its own.
    plan.components.push_back(std::move(component));
    plan.objects[object].components.push_back(index);
    plan.steps.push_back({Plan::Step::Kind::Component, index});
  }

  // Classes have up to dozens of members and a scene sets thousands of fields: look names up once.
  const MemberInfo* MemberNamed(const ClassInfo* info, const std::string& key) {
    // The keys are views of the names held by the class's members, which must therefore stay where
    // they are for the length of the check.
    auto& names = members[info];
    if (names.empty())
      for (const MemberInfo& m : info->members) names.emplace(m.name, &m);
    auto it = names.find(key);
    return it == names.end() ? nullptr : it->second;
  }

  // "a/b[1]/c": a root, then children, each the k-th of its name (0 when not given).
  int ResolveObject(std::string_view path, std::string& why) {
    // While entries are still being read, a move can change what a path names, so answers are kept
    // only once the tree is final. A failed path is walked again each time, because `why` has to
    // be filled in.
    if (!treeFinal) return Walk(path, why);
    auto it = resolved.find(path);
    if (it != resolved.end()) return it->second;
    const int found = Walk(path, why);
    if (found >= 0) resolved.emplace(std::string(path), found);
    return found;
  }

  // Returns a plan index, or -1 with the reason in `why`. If root "a" has the children b, c, b,
  // then "a/b[1]" passes the first b with `seen` at 0 and stops at the third child with `seen` at
  // 1.
  int Walk(std::string_view path, std::string& why) const {
    // The comma sets the reason and then returns what follows it; the other resolvers and checks
    // use the same form.
    if (path.empty()) return why = "an empty path", -1;
    const std::vector<int>* level = &plan.roots;
    int found = -1;
    std::size_t start = 0;
    // Equality is let through so that a trailing slash still gives a last, empty segment. "a/"
    // thus asks for a child with an empty name instead of quietly meaning "a".
    while (start <= path.size()) {
      const std::size_t slash = path.find('/', start);
      std::string_view segment =
          path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
      std::size_t nth = 0;
      if (!segment.empty() && segment.back() == ']') {
        const std::size_t open = segment.rfind('[');
        if (open == std::string_view::npos) return why = "a malformed path \"" + std::string(path) + "\"", -1;
        // The 2 stands for the brackets: "b[12]" has size 5 with the bracket at 1, so two
        // characters are taken from position 2, giving "12".
        const std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
        // Six digits at most keep the number at 999999 or below, so stoul cannot overflow and
        // throw.
        if (digits.empty() || digits.size() > 6 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos)
          return why = "a malformed path \"" + std::string(path) + "\"", -1;
        nth = std::stoul(std::string(digits));
        segment = segment.substr(0, open);
      }
      found = -1;
      std::size_t seen = 0;
      // The counter moves only on a matching name, because && stops before it on the others.
      for (int i : *level)
        if (plan.objects[i].name == segment && seen++ == nth) {
          found = i;
          break;
        }
      if (found < 0)
        return why = "\"" + std::string(path) + "\" is no object of the scene (made before this entry)", -1;
      if (slash == std::string_view::npos) break;
      level = &plan.objects[found].children;
      start = slash + 1;
    }
    return found;
  }

  // ".", "./a/b[1]", "..", "../a": from the object that holds the field, so a template's or a
  // factory's references to its own parts read the same wherever it is made.
  int ResolveRelative(std::string_view path, int from, std::string& why) const {
    // From holder "a/b", "../c" climbs to a and goes down to its child c. ".." may stand anywhere
    // in the path, but "." means the holder only as the first segment; later it is looked up as a
    // name.
    int at = from;
    std::size_t start = 0;
    bool first = true;
    while (start <= path.size()) {
      const std::size_t slash = path.find('/', start);
      std::string_view segment =
          path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
      if (segment == "..") {
        // Fields are read after all moves, so the climb follows the final tree and not the one the
        // holder was made in.
        if (at < 0 || plan.objects[at].parent < 0)
          return why = "\"" + std::string(path) + "\" goes above a root", -1;
        at = plan.objects[at].parent;
      } else if (first && segment == ".") {
        // the holder itself
      } else if (first) {
        // Reached by a path such as ".x/a": the leading dot alone sends it to this method, though
        // its first segment is neither "." nor "..".
        return why = "a malformed path \"" + std::string(path) + "\"", -1;
      } else {
        std::size_t nth = 0;
        if (!segment.empty() && segment.back() == ']') {
          const std::size_t open = segment.rfind('[');
          // A "]" without a "[" gives no digits and is refused below, so the cut at `open` never
          // runs with a bracket that was not found.
          const std::string_view digits = open == std::string_view::npos
                                              ? std::string_view{}
                                              : segment.substr(open + 1, segment.size() - open - 2);
          if (digits.empty() || digits.size() > 6 ||
              digits.find_first_not_of("0123456789") != std::string_view::npos)
            return why = "a malformed path \"" + std::string(path) + "\"", -1;
          nth = std::stoul(std::string(digits));
          segment = segment.substr(0, open);
        }
        int found = -1;
        std::size_t seen = 0;
        for (int i : plan.objects[at].children)
          if (plan.objects[i].name == segment && seen++ == nth) {
            found = i;
            break;
          }
        if (found < 0) return why = "\"" + std::string(path) + "\" is no object below the field's object", -1;
        at = found;
      }
      first = false;
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
    return at;
  }

  // Reads the forms of a reference: null, {"Kind": "name"} for an asset, "a/b" for an object, and
  // "a/b:Image[1]" for its second Image. `holder` is the object that has the field and is the
  // start of relative paths. A fault returns false with the reason in `why`.
  bool ResolveRef(const Json& v, RefTarget& out, std::string& why, int holder) {
    if (v.is_null()) return out.kind = RefTarget::Kind::Null, true;
    if (v.is_object()) {
      if (v.size() != 1 || !v.begin().value().is_string())
        return why = "an asset is {\"Kind\": \"name\"}", false;
      const AssetKind* kind = Reflection::FindAsset(v.begin().key());
      if (!kind) return why = "no asset kind \"" + v.begin().key() + "\"", false;
      out.kind = RefTarget::Kind::Asset;
      out.asset = kind;
      out.assetName = v.begin().value().get<std::string>();
      return true;
    }
    if (!v.is_string()) return why = "a reference is a path, an asset or null", false;
    const std::string& text = v.get_ref<const std::string&>();
    // Object names hold no colon, so the first one ends the path. Without a colon the whole text
    // is the path, and the reference is to the object itself.
    const std::size_t colon = text.find(':');
    const std::string_view objectPath = std::string_view(text).substr(0, colon);
    const int object = !objectPath.empty() && objectPath.front() == '.'
                           ? ResolveRelative(objectPath, holder, why)
                           : ResolveObject(objectPath, why);
    if (object < 0) return false;
    if (colon == std::string::npos) return out.kind = RefTarget::Kind::Object, out.index = object, true;
    std::string className = text.substr(colon + 1);
    std::size_t nth = 0;
    if (!className.empty() && className.back() == ']') {
      const std::size_t open = className.rfind('[');
      const std::string digits =
          open == std::string::npos ? "" : className.substr(open + 1, className.size() - open - 2);
      if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return why = "a malformed component in \"" + text + "\"", false;
      nth = std::stoul(digits);
      className.resize(open);
    }
    // The plan has no component for a transform, since ComponentEntry refuses one, so it is
    // answered here. "Transform[1]" falls through to the search and finds nothing.
    if (className == "Transform" && nth == 0)
      return out.kind = RefTarget::Kind::Transform, out.index = object, true;
    std::size_t seen = 0;
    // Only the exact class counts, so naming a base class does not find a component of a derived
    // one.
    for (int c : plan.objects[object].components)
      if (plan.components[c].info->name == className && seen++ == nth)
        return out.kind = RefTarget::Kind::Component, out.index = c, true;
    return why = "\"" + text + "\" has no such component", false;
  }

  // A detached instance of what the reference would point at, to ask the field whether it fits.
  const Object* Sample(const RefTarget& r) {
    // Gives null for a null reference, for an asset and for a class that has no `make`. One
    // instance per class is made and reused, as it serves only to be asked about.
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

  // On success `out` holds the type that the code calls for; on a fault it is left as it was and
  // `why` has the reason.
  bool Scalar(Code code, const Json& v, Value& out, std::string& why) const {
    switch (code) {
      case Code::Int:
        if (!v.is_number_integer()) return why = "an int is wanted", false;
        // Unsigned numbers are compared as unsigned. Read as long long, 18446744073709551615 would
        // become -1 and pass for an int.
        if (v.is_number_unsigned() ? v.get<unsigned long long>() > INT_MAX
                                   : (v.get<long long>() > INT_MAX || v.get<long long>() < INT_MIN))
          return why = "the int is out of range", false;
        return out = v.get<int>(), true;
      case Code::Float: {
        if (!v.is_number()) return why = "a number is wanted", false;
        const double d = v.get<double>();
        // The largest float is about 3.4e38, so a double within 3.0e38 can be cast without running
        // out of range.
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return why = "the number is out of range", false;
        return out = static_cast<float>(d), true;
      }
      case Code::Bool:
        if (!v.is_boolean()) return why = "true or false is wanted", false;
        return out = v.get<bool>(), true;
      case Code::String:
        if (!v.is_string()) return why = "a string is wanted", false;
        return out = v.get<std::string>(), true;
      case Code::Value:
        // The type follows the way the JSON is written: 1 becomes an int and 1.0 a float. A whole
        // number too large for an int, such as 3000000000, is refused and not turned into a float.
        if (v.is_null()) return out = std::monostate{}, true;
        if (v.is_boolean()) return Scalar(Code::Bool, v, out, why);
        if (v.is_number_integer()) return Scalar(Code::Int, v, out, why);
        if (v.is_number_float()) return Scalar(Code::Float, v, out, why);
        if (v.is_string()) return Scalar(Code::String, v, out, why);
        return why = "a value is null, a bool, a number or a string", false;
      // Vectors and references do not come here from Element, which deals with them before it
      // calls this.
      default:
        return why = "no scene form", false;
    }
  }

  // The length must match exactly. Elements may be whole numbers, since the float rule takes any
  // JSON number. After a fault `out` may be partly filled, so the caller must drop it.
  bool Numbers(std::size_t n, const Json& v, std::vector<float>& out, std::string& why) const {
    if (!v.is_array() || v.size() != n)
      return why = "a list of " + std::to_string(n) + " numbers is wanted", false;
    out.clear();
    out.reserve(n);
    for (const auto& x : v) {
      Value f;
      if (!Scalar(Code::Float, x, f, why)) return false;
      out.push_back(std::get<float>(f));
    }
    return true;
  }

  // Checks one value and adds it to the list for its type. An array calls this for its elements in
  // order, so position i in the list is element i of the file.
  bool Element(Code code, const MemberInfo* m, const Json& v, FieldSet& set, std::string& why, int holder) {
    if (code == Code::Vector2 || code == Code::Vector3 || code == Code::Vector4) {
      std::vector<float> numbers;
      if (!Numbers(code == Code::Vector2 ? 2 : code == Code::Vector3 ? 3 : 4, v, numbers, why)) return false;
      set.numbers = true;
      set.numberLists.push_back(std::move(numbers));
      return true;
    }
    if (code == Code::Ref) {
      RefTarget r;
      if (!ResolveRef(v, r, why, holder)) return false;
      // Asks the field now, with a stand-alone instance, so that a wrong target is a fault of the
      // file and not of the build. Without a sample or a test the reference is taken as it is. A
      // sample exists only for a reference written as text, which lets the message read it as a
      // string.
      if (const Object* sample = Sample(r); sample && m->acceptsRef && !m->acceptsRef(sample))
        return why = "\"" + v.get<std::string>() + "\" is not of the kind this field points at", false;
      set.ref = true;
      set.refs.push_back(std::move(r));
      return true;
    }
    Value value;
    if (!Scalar(code, v, value, why)) return false;
    set.values.push_back(std::move(value));
    return true;
  }

  static std::string PathOf(const PendingField& f) { return *f.base + "/" + PointerToken(*f.key); }

  // Checks a waiting field against its member's type and files the result with its owner. The
  // needed setter is tested here too, because Apply calls it without asking.
  void Field(const PendingField& f) {
    FieldSet set;
    set.member = f.member;
    set.base = f.base;
    set.key = f.key;
    auto found = codes.find(f.member);
    if (found == codes.end()) found = codes.emplace(f.member, CodeOf(f.member->type)).first;
    const TypeCode type = found->second;
    // Undoes the owner code: -4 gives object 3, as -1 - (-4) = 3. A component's references start
    // from the object it sits on.
    const int holder = f.owner >= 0 ? plan.components[f.owner].object : -1 - f.owner;
    const auto noForm = [&] {
      Fail(PathOf(f), "a field of type " + f.member->type + " cannot be set from a scene file");
    };
    if (type.code == Code::Other) return noForm();
    std::string why;
    if (type.array) {
      if (!f.value->is_array()) return Fail(PathOf(f), "a list is wanted");
      if (f.value->size() > kMaxArray) return Fail(PathOf(f), "the list is too long");
      if (!f.member->resize) {
        // A fixed array: the list must fill it exactly.
        const ClassInfo* info = f.owner >= 0 ? plan.components[f.owner].info : nullptr;
        // Nothing is built yet, so the size is read from a detached instance, shared with Sample.
        // With no instance or no size function it counts as 0, and only an empty list passes.
        auto& made = samples[info];
        if (info && !made && info->make) made = info->make();
        const std::size_t size = made && f.member->size ? f.member->size(made.get()) : 0;
        if (f.value->size() != size)
          return Fail(PathOf(f), "a list of exactly " + std::to_string(size) + " is wanted");
      }
      set.array = true;
      set.count = f.value->size();
      for (std::size_t i = 0; i < f.value->size(); ++i)
        if (!Element(type.code, f.member, (*f.value)[i], set, why, holder))
          return Fail(PathOf(f) + "/" + std::to_string(i), why);
      // Worked out from the type and not from set.numbers, which an empty list never sets.
      const bool numbers =
          type.code == Code::Vector2 || type.code == Code::Vector3 || type.code == Code::Vector4;
      if (numbers ? !f.member->setNumbersAt : !f.member->setAt) return noForm();
    } else {
      if (!Element(type.code, f.member, *f.value, set, why, holder)) return Fail(PathOf(f), why);
      if (set.numbers ? !f.member->setNumbers : !f.member->set) return noForm();
    }
    if (f.owner >= 0)
      plan.components[f.owner].fields.push_back(std::move(set));
    else
      plan.objects[-1 - f.owner].transform.push_back(std::move(set));
  }

  // Needs all fields in place, so Run calls it last and only without faults. It counts on
  // "handler" being bound as a single string and "target" as a single reference. A Button or
  // Slider with no handler, or an empty one, needs no target.
  void CheckButtons() {
    for (const auto& c : plan.components) {
      if (c.info->name != "Button" && c.info->name != "Slider") continue;
      const FieldSet* target = nullptr;
      const FieldSet* handler = nullptr;
      for (const auto& f : c.fields) {
        if (f.member->name == "target") target = &f;
        if (f.member->name == "handler") handler = &f;
      }
      if (!handler) continue;
      const std::string name = std::get<std::string>(handler->values.front());
      if (name.empty()) continue;
      const std::string at = *handler->base + "/" + PointerToken(*handler->key);
      if (!target || target->refs.front().kind != RefTarget::Kind::Component) {
        Fail(at, "handler \"" + name + "\" has no component to call it on (set target)");
        continue;
      }
      // The handler is looked up in the class of the component the target resolved to. A name
      // found there as a field does not count, as it cannot be called.
      const ClassInfo* on = plan.components[target->refs.front().index].info;
      const MemberInfo* m = on->Find(name);
      if (!m || (m->kind != MemberKind::Handler && m->kind != MemberKind::Operation))
        Fail(at, on->name + " has no handler \"" + name + "\"");
    }
  }

  SceneLoader::Plan& plan;
  std::vector<std::string>& errors;
  std::string file;
  // Stays null when the file has no templates, or has something other than an object there.
  const Json* templates = nullptr;
  // Views and `factoryMade` point at elements of this list. A deque leaves its elements in place
  // when it grows at the end; a vector would not.
  std::deque<Json> expanded;
  struct KeptTemplate {
    View view;
    int links;  // templates in its chain, itself included
  };
  std::unordered_map<std::string, KeptTemplate> expandedTemplates;
  std::unordered_map<std::string, const Json*> factoryMade;  // by factory name and parameters
  // A deque for the same reason: waiting fields keep pointers to these strings while more are
  // added.
  std::deque<std::string> bases;  // paths of components and transforms, for their fields' errors
  std::unordered_map<const MemberInfo*, TypeCode> codes;
  std::unordered_map<const ClassInfo*, std::unordered_map<std::string_view, const MemberInfo*>> members;
  // Filled only once the tree is final, and then with found paths alone.
  std::map<std::string, int, std::less<>> resolved;
  bool treeFinal = false;
  std::unordered_map<std::string, const ClassInfo*> classes;
  std::vector<PendingField> pending;
  // By class, made when first needed by a reference or by a fixed array. An empty slot may mean
  // that the class has no `make`.
  std::map<const ClassInfo*, std::unique_ptr<platform::engine::Component>> samples;
  GameObject sampleObject;
  Transform sampleTransform;
};

// Turns a plan index into the live object, so it may run only after all steps are done and the two
// lists are full. A null reference gives a null Object pointer, which differs from the empty Value
// that a JSON null gives in a "value" field.
Value RefValue(const RefTarget& r, const std::vector<GameObject*>& objects,
               const std::vector<Component*>& components) {
  switch (r.kind) {
    case RefTarget::Kind::Object:
      return static_cast<Object*>(objects[r.index]);
    case RefTarget::Kind::Transform:
      return static_cast<Object*>(&objects[r.index]->transform());
    case RefTarget::Kind::Component:
      return static_cast<Object*>(components[r.index]);
    case RefTarget::Kind::Asset:
      // The check tested only the kind; the name is first looked up here, while building.
      return r.asset->get(r.assetName);
    case RefTarget::Kind::Null:
      break;
  }
  return static_cast<Object*>(nullptr);
}

// Sets the field if it belongs to the pass that `refs` asks for and otherwise does nothing, so
// callers can hand it every field twice. The two lists are not read in the pass for plain values,
// which may therefore run while they are still partly null.
void Apply(Component* c, const FieldSet& f, bool refs, const std::vector<GameObject*>& objects,
           const std::vector<Component*>& components) {
  if (f.ref != refs) return;
  const MemberInfo& m = *f.member;
  if (!f.array) {
    if (f.ref)
      m.set(c, RefValue(f.refs.front(), objects, components));
    else if (f.numbers)
      m.setNumbers(c, f.numberLists.front());
    else
      m.set(c, f.values.front());
    return;
  }
  // Resizing comes first so that each index set below exists; a count of 0 leaves the list empty.
  // A fixed array has no resize, and Field has already matched the count to its size.
  if (m.resize) m.resize(c, f.count);
  for (std::size_t i = 0; i < f.count; ++i) {
    if (f.ref)
      m.setAt(c, i, RefValue(f.refs[i], objects, components));
    else if (f.numbers)
      m.setNumbersAt(c, i, f.numberLists[i]);
    else
      m.setAt(c, i, f.values[i]);
  }
}
}  // namespace

// Defaulted here and not in the class, because destroying or replacing the plan needs its full
// definition, which only this file has.
SceneLoader::SceneLoader() = default;
SceneLoader::~SceneLoader() = default;
SceneLoader::SceneLoader(SceneLoader&&) noexcept = default;
SceneLoader& SceneLoader::operator=(SceneLoader&&) noexcept = default;

// Drops the old plan first, so text that does not parse leaves nothing behind to build.
bool SceneLoader::Parse(std::string_view text, std::string fileName) {
  errors.clear();
  plan.reset();
  // The last two arguments turn exceptions off and allow comments, so a scene file may open with a
  // comment line.
  Json doc = Json::parse(text, nullptr, false, true);
  if (doc.is_discarded()) {
    // Parse once more for the position of the fault; the first pass never throws.
    try {
      const Json again = Json::parse(text, nullptr, true, true);
      (void)again;
      errors.push_back(fileName + ": /: not valid JSON");
    } catch (const nlohmann::json::parse_error& e) {
      errors.push_back(fileName + ": /: not valid JSON (byte " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::exception&) {
      // A number too large for a double, and the like.
      errors.push_back(fileName + ": /: not valid JSON (a number out of range)");
    }
    return false;
  }
  return Check(doc, std::move(fileName));
}

// Takes the new plan over only when there was no fault. The checker is gone by then, so the `base`
// and `key` pointers in the plan's fields must not be read any more; Build does not touch them.
bool SceneLoader::Check(const nlohmann::ordered_json& document, std::string fileName) {
  errors.clear();
  auto made = std::make_unique<Plan>();
  Checker(*made, errors, std::move(fileName)).Run(document);
  if (errors.empty()) plan = std::move(made);
  return errors.empty();
}

// Leaves the plan unchanged, so each call builds another set of objects from it. The two lists
// turn plan indices into pointers, and each slot is filled by the step that makes its object or
// component, before a later step reads it.
void SceneLoader::Build() const {
  if (!Ok()) return;
  std::vector<GameObject*> objects(plan->objects.size(), nullptr);
  std::vector<Component*> components(plan->components.size(), nullptr);
  for (const Plan::Step& step : plan->steps) {
    const int index = step.index;
    if (step.kind == Plan::Step::Kind::Move) {
      Transform& moved = objects[index]->transform();
      // Under the parent it has already: to the end of its children, as a builder puts it back there.
      if (moved.parent() == &objects[step.parent]->transform()) moved.SetParent(nullptr, false);
      moved.SetParent(&objects[step.parent]->transform(), false);
    } else if (step.kind == Plan::Step::Kind::Object) {
      const Plan::Object& o = plan->objects[index];
      GameObject& g =
          GameObject::Create(o.name, o.madeUnder >= 0 ? &objects[o.madeUnder]->transform() : nullptr);
      g.tag = o.tag;
      g.layer = o.layer;
      for (const FieldSet& f : o.transform) Apply(&g.transform(), f, false, objects, components);
      // Comes after the object's plain transform fields and before its components, which are
      // therefore added to an object that is already inactive.
      if (!o.active) g.SetActive(false);
      objects[index] = &g;
    } else {
      const Plan::Component& c = plan->components[index];
      Component* made = c.info->add(*objects[c.object]);
      for (const FieldSet& f : c.fields) Apply(made, f, false, objects, components);
      // Set after the plain fields but before the references, which wait for the last pass.
      // Without an "enabled" key the component keeps the state it was made with.
      if (c.enabled >= 0) made->SetEnabled(c.enabled == 1);
      components[index] = made;
    }
  }
  // By now everything exists, so a reference can point at something made later than its holder. It
  // also means that a component has all its plain values, whatever their binding order, before its
  // first non-null reference is set.
  for (std::size_t i = 0; i < plan->components.size(); ++i)
    for (const FieldSet& f : plan->components[i].fields) Apply(components[i], f, true, objects, components);
  for (std::size_t i = 0; i < plan->objects.size(); ++i)
    for (const FieldSet& f : plan->objects[i].transform)
      Apply(&objects[i]->transform(), f, true, objects, components);
}

}  // namespace platform::engine
