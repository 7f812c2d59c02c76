/*
 * Turns a scene built in an Engine into a JSON scene file. Writer goes through the live objects
 * and the components awaiting Awake in step, so that the entries come in an order that rebuilds
 * both, and it leaves out values a fresh object or component has anyway. If no error was recorded,
 * Compactor rewrites that document in place, first with factory entries and then with templates.
 * Write lays the result out as text, short flat values on one line. An error makes the export
 * fail, while a field the file cannot hold is only listed in `skipped`.
 */
#include "platform/engine/SceneExporter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/SceneFactory.h"

namespace platform::engine {
namespace {
using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float, so files say 0.1, not 0.100000001.
Json Number(float f) {
  // fmt gives the fewest digits that identify the float, and stod takes the double nearest to
  // them, which JSON then prints with the same digits. Converting 0.1f straight to a double would
  // carry the float's rounding error into the file.
  return Json(std::stod(fmt::format("{}", f)));
}

// One entry of the file. Entry tests `move` first, then `object`, and takes what is left as an
// extending entry. The raw pointers belong to the engine, which has to outlive the nodes; a node
// owns only its children.
struct Node {
  GameObject* object = nullptr;
  std::string extend;           // an entry adding components to an earlier object
  std::string parentPath;       // a top-level entry made under an earlier object, or a move's new parent
  std::string move;             // an object made earlier, moved under parentPath
  GameObject* moved = nullptr;  // of a move: the object and its new parent
  GameObject* movedTo = nullptr;
  GameObject* extended = nullptr;  // of an extending entry
  std::vector<Component*> components;
  std::vector<std::unique_ptr<Node>> children;
};

// Serves one export: Run fills `path` and `top`, and nothing resets them.
class Writer {
 public:
  Writer(const Engine& engine, std::vector<std::string>& errors, std::vector<std::string>& skipped)
      : engine(engine), errors(errors), skipped(skipped) {}

  Json Run() {
    // Paths has to come first: Nest and Entry look objects up with path[], which would silently
    // give an empty path for an object not entered yet.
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
      // The count starts anew for each list of siblings. Three objects named Slot under UI become
      // UI/Slot, UI/Slot[1] and UI/Slot[2]; the first keeps the bare name.
      std::map<std::string, int> seen;
      for (const GameObject* g : siblings) {
        const int k = seen[g->name]++;
        path[g] = prefix + g->name + (k > 0 ? "[" + std::to_string(k) + "]" : "");
        // Paths use these characters to part levels, component classes and indices, so a name
        // holding one could not be told from a path.
        if (g->name.find_first_of("/:[]") != std::string::npos)
          errors.push_back("object \"" + path[g] + "\": a name with / : [ or ] cannot be written");
      }
    };
    std::vector<const GameObject*> level = roots;
    name(level, "");
    // Goes down level by level, because a parent's path must be known before its children's are
    // built from it. Dead children get no path and use up no index.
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

  // Merges two orders: objects as engine.Objects() lists them and components as they were added,
  // with `next` as the one cursor into the latter. Take A, its child B with a component, a late
  // component on A, then A's child C. The file gets A holding B, followed by an entry that extends
  // A with the late component and holds C.
  void Nest() {
    const std::vector<Component*>& order = engine.AwaitingAwake();
    std::size_t next = 0;
    // The chain of entries that can still take children, outermost first. An object whose parent
    // is not in it goes to the top level.
    std::vector<std::pair<GameObject*, Node*>> open;
    std::set<const GameObject*> made;
    auto place = [&](std::unique_ptr<Node> node) -> Node* {
      Node* raw = node.get();
      if (open.empty())
        top.push_back(std::move(node));
      else
        open.back().second->children.push_back(std::move(node));
      return raw;
    };
    // Takes components as long as their owner is the current object or one already written, and
    // stops at the first whose owner is still to come. None may be passed over, or the file would
    // add them in another order than the scene did.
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
          extend->extended = owner;
          extend->components.push_back(c);
          node = extend.get();
          top.push_back(std::move(extend));
          // Objects made under it next are the extending entry's children.
          open.clear();
          // The earlier object is now the current one, so a run of components added to it shares
          // this one extending entry.
          open.emplace_back(owner, node);
          current = owner;
        } else {
          return;
        }
        ++next;
      }
    };
    std::unordered_map<const GameObject*, std::size_t> created;
    // The right side of an assignment is evaluated first (C++17), so the numbers run 0, 1, 2 in
    // the order of Objects(). Dead objects are numbered too, which does not disturb the
    // comparisons below.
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
        // An earlier object counts as a root if it has no parent or one made after it. With two
        // objects named Icon, both made before the Panel they end up in, the second gets Icon[1]
        // here, although its final path lies under Panel.
        for (const auto& other : engine.Objects()) {
          if (other.get() == g) break;
          const Transform* p = other->transform().parent();
          if (other->IsAlive() && other->name == g->name &&
              (!p || created[&p->gameObject()] > created[other.get()]))
            ++k;
        }
        before[g] = g->name + (k > 0 ? "[" + std::to_string(k) + "]" : "");
      }
      while (!open.empty() && &open.back().first->transform() != parent) open.pop_back();
      auto node = std::make_unique<Node>();
      node->object = g;
      // The parent exists but its entry is no longer open. With A, then a root C, then A's child
      // D, opening C closed A, so D stands at the top level and names A as its parent.
      if (open.empty() && parent) node->parentPath = path[&parent->gameObject()];
      Node* raw = place(std::move(node));
      open.emplace_back(g, raw);
      made.insert(g);
      consume(g, raw);
      bool moved = false;
      // Children made before g were written as roots. Now that g has its entry, each gets a move
      // from its root path to g, in the order of g's children.
      for (const Transform* child : g->transform().Children())
        if (created[&child->gameObject()] < created[g]) {
          auto move = std::make_unique<Node>();
          move->move = before[&child->gameObject()];
          move->parentPath = path[g];
          move->moved = &child->gameObject();
          move->movedTo = g;
          top.push_back(std::move(move));
          moved = true;
        }
      // Children of g still to come must follow these moves in the file, or they would end up in
      // front of the moved ones. Closing g's entry sends them to the top level, after the moves.
      if (moved) open.clear();
    }
    consume(nullptr, nullptr);
    // The cursor stands at a component whose owner got no entry, such as an object no longer
    // alive. Everything behind it is unwritten as well, so the export has to fail.
    if (next < order.size()) errors.push_back("a component was added to an object not in the scene");
    Reorder();
  }

  // The file makes an object's children in the order their entries come. Where the scene's children
  // stand in another order (a builder put an overlay back on top of its siblings), moves at the end
  // put the last of them back in place, as the builder did.
  void Reorder() {
    // `made` plays the file through: for each parent, the children in the order the entries create
    // and move them, with the roots under null. `under` holds where an object hangs at that point,
    // so that a move can take it out of the right list.
    std::unordered_map<const GameObject*, std::vector<const GameObject*>> made;
    std::unordered_map<const GameObject*, const GameObject*> under;
    std::function<void(const Node&, const GameObject*)> walk = [&](const Node& n, const GameObject* parent) {
      if (n.moved) {
        std::erase(made[under[n.moved]], n.moved);
        made[n.movedTo].push_back(n.moved);
        under[n.moved] = n.movedTo;
        return;
      }
      const GameObject* self = n.object ? n.object : n.extended;
      if (n.object) {
        const GameObject* at = parent;
        // A top-level entry has no enclosing parent, so the scene is asked for it. An object
        // waiting for its move has an empty parentPath and counts as a root until the move is
        // reached.
        if (!at && !n.parentPath.empty() && n.object->transform().parent())
          at = &n.object->transform().parent()->gameObject();
        made[at].push_back(n.object);
        under[n.object] = at;
      }
      for (const auto& child : n.children) walk(*child, self);
    };
    for (const auto& n : top) walk(*n, nullptr);
    for (const auto& holder : engine.Objects()) {
      const GameObject* p = holder.get();
      if (!p->IsAlive()) continue;
      std::vector<const GameObject*> actual;
      for (const Transform* t : p->transform().Children())
        if (t->IsAlive()) actual.push_back(&t->gameObject());
      const std::vector<const GameObject*>& file = made[p];
      if (actual == file || actual.size() != file.size()) continue;
      // The fewest last children to move: the others keep the file's order.
      std::size_t keep = actual.size();
      // Looks for the longest head of the scene's order that also occurs in the file's order, gaps
      // allowed. With A B C D in the file and A C D B in the scene, keep = 4 finds no B after D,
      // but keep = 3 fits, so only B is moved. At worst keep reaches 0 and all the children are
      // moved.
      for (; keep > 0; --keep) {
        std::size_t at = 0;
        for (const GameObject* g : file)
          if (at < keep && g == actual[at]) ++at;
        if (at == keep) break;
      }
      // A move puts the object last under its parent, so moving the tail in the scene's order
      // leaves it in that order behind the kept children.
      for (std::size_t i = keep; i < actual.size(); ++i) {
        auto move = std::make_unique<Node>();
        move->move = path[actual[i]];
        move->parentPath = path[p];
        top.push_back(std::move(move));
      }
    }
  }

  // The path of `target` as the field of an object on `holder` writes it: from the holder where the
  // target is the holder, below it, its parent or below that (so a template's or a factory's
  // references to its own parts read the same wherever it is made), else from the root.
  std::string PathFrom(const GameObject* target, const GameObject* holder) {
    // For a holder at UI/Panel, the target UI/Panel/Icon reads ./Icon, UI itself reads ..,
    // UI/Title reads ../Title and World/Door stays World/Door.
    const std::string& to = path[target];
    if (!holder) return to;
    if (target == holder) return ".";
    const std::string& own = path[holder];
    // The check for the slash keeps UI/Panel2 from passing as something below UI/Panel.
    if (to.size() > own.size() && to.compare(0, own.size(), own) == 0 && to[own.size()] == '/')
      return "./" + to.substr(own.size() + 1);
    if (const Transform* up = holder->transform().parent()) {
      const GameObject* parent = &up->gameObject();
      if (target == parent) return "..";
      const std::string& above = path[parent];
      if (to.size() > above.size() && to.compare(0, above.size(), above) == 0 && to[above.size()] == '/')
        return "../" + to.substr(above.size() + 1);
    }
    return to;
  }

  // Gives null for no target, a path for an object, path:Class for a component and {kind: name}
  // for an asset. A target that fits none of these, or whose object has no path, falls through to
  // the error at the end.
  Json Ref(const Object* target, const std::string& where, const GameObject* holder) {
    if (!target) return nullptr;
    if (auto* g = dynamic_cast<const GameObject*>(target)) {
      if (path.count(g)) return PathFrom(g, holder);
    } else if (auto* c = dynamic_cast<const Component*>(target)) {
      const GameObject& owner = c->gameObject();
      auto it = path.find(&owner);
      if (it != path.end()) {
        const std::string at = PathFrom(&owner, holder);
        // Caught before the class lookup, so a component of a class derived from Transform is
        // written as Transform too, and without an index.
        if (dynamic_cast<const Transform*>(c)) return at + ":Transform";
        const ClassInfo* info = Reflection::Find(c->Type());
        if (info) {
          // Only components of the same type are counted: the second Light on Door reads
          // Door:Light[1], whatever else stands between the two.
          int k = 0;
          for (const auto& other : owner.Components()) {
            if (other.get() == c) break;
            if (other->Type() == c->Type()) ++k;
          }
          return at + ":" + info->name + (k > 0 ? "[" + std::to_string(k) + "]" : "");
        }
      }
    } else if (const AssetKind* kind = Reflection::FindAsset(typeid(*target))) {
      Json asset;
      asset[kind->name] = kind->nameOf(*target);
      return asset;
    }
    // A sample component read for its defaults is not part of the scene, so what it points to must
    // not fail the export.
    if (!sampling) errors.push_back(where + ": points outside the scene");
    return nullptr;
  }

 public:
  // The JSON type follows what the Value holds at the moment, not the declared type of the field.
  // Another alternative, such as an Object*, gives null.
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
    return type == "Vector2" || type == "Vector3" || type == "Vector4" || type == "Color" ||
           type == "Quaternion";
  }
  static bool IsPlain(std::string_view type) {
    return type == "int" || type == "float" || type == "bool" || type == "string" || type == "value";
  }

 private:
  // The field as the file writes it; false when the file cannot hold it.
  bool Field(Component* c, const MemberInfo& m, Json& out, const std::string& where,
             const GameObject* holder) {
    const std::string& type = m.type;
    // A list needs a size function and an element type the file can hold; otherwise the result is
    // false and Fields records the field as skipped.
    if (type.size() > 2 && type.compare(type.size() - 2, 2, "[]") == 0) {
      const std::string element = type.substr(0, type.size() - 2);
      if (!m.size || !(IsNumbers(element) || IsPlain(element) || element == "ref")) return false;
      out = Json::array();
      const std::size_t n = m.size(c);
      // Slots without a known target are written as null, so the list keeps the length the
      // component reports.
      std::vector<Object*> targets =
          element == "ref" && m.refTargets ? m.refTargets(c) : std::vector<Object*>{};
      for (std::size_t i = 0; i < n; ++i) {
        if (element == "ref")
          out.push_back(Ref(i < targets.size() ? targets[i] : nullptr, where, holder));
        else if (IsNumbers(element))
          out.push_back(Numbers(m.getNumbersAt(c, i)));
        else
          out.push_back(Plain(m.getAt(c, i)));
      }
      return true;
    }
    if (type == "ref") {
      const Value v = m.get(c);
      const Object* const* o = std::get_if<Object*>(&v);
      out = Ref(o ? *o : nullptr, where, holder);
      return true;
    }
    // The comma operator assigns `out` first and then yields true. A vector type without
    // getNumbers gets past both lines and ends as false.
    if (IsNumbers(type) && m.getNumbers) return out = Numbers(m.getNumbers(c)), true;
    if (IsPlain(type)) return out = Plain(m.get(c)), true;
    return false;
  }

  // Writes only what differs from a fresh component: where the class starts with a speed of 5, a
  // speed of 5 is left out and 6 is written. The sample is made once per class and reused for
  // later components.
  Json Fields(Component* c, const ClassInfo& info, const std::string& where) {
    auto& sample = defaults[&info];
    if (!sample && info.make) sample = info.make();
    Json out = Json::object();
    for (const MemberInfo& m : info.members) {
      if (m.kind != MemberKind::Field) continue;
      Json value;
      if (!Field(c, m, value, where + "/" + m.name, &c->gameObject())) {
        skipped.push_back(info.name + "." + m.name + " (" + m.type + ")");
        continue;
      }
      // Stays null for a class that has no sample and is not Transform; then each field the file
      // can hold is written unless its own value is null.
      Json base;
      if (sample) {
        sampling = true;
        Field(sample.get(), m, base, where, nullptr);
        sampling = false;
      } else if (info.name == "Transform") {
        base = m.name == "localRotation" ? Json::array({0.0, 0.0, 0.0, 1.0})
               : m.name == "localScale"  ? Json::array({1.0, 1.0, 1.0})
                                         : Json::array({0.0, 0.0, 0.0});
      }
      // Both sides went through Field, so the comparison is made on the written form, after floats
      // were shortened.
      if (value != base) out[m.name] = std::move(value);
    }
    if (!c->enabled()) out["enabled"] = false;
    return out;
  }

  // Builds an entry and, through recursion, its children. Keys keep the order they are set in
  // here, because ordered_json does not sort them.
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
        // Fields adds `enabled` for a component that is switched off, but this part of an entry
        // holds only the placement.
        placement.erase("enabled");
        if (!placement.empty()) e["transform"] = std::move(placement);
      }
    } else {
      e["extend"] = n.extend;
    }
    if (!n.components.empty()) {
      // The insertion order of this object is the order the components were added in, except that
      // a further component of the same class joins the first one's slot.
      Json list = Json::object();
      for (Component* c : n.components) {
        const ClassInfo* info = Reflection::Find(c->Type());
        if (!info || !info->add) {
          // The loop goes on after the error, so one run reports all such components.
          errors.push_back(where + ": a component of a class no scene file can add (" +
                           std::string(c->Type().name()) + ")");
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

// The keys that belong to an entry itself. NameFor needs them to tell a factory's parameters,
// which stand beside them in the same object, from the rest.
const std::set<std::string, std::less<>> kEntryKeys = {"name",   "parent",    "tag",        "layer",
                                                       "active", "transform", "components", "children"};

// Makes a flat document short: an entry a factory makes becomes the factory's entry, and entries of
// one shape (the same components, children of the same shapes) that share values become instances
// of a template holding those values, the smallest first, so that a larger template's children can
// already be instances.
class Compactor {
 public:
  explicit Compactor(Json& doc) : doc(doc) {}

  void Run() {
    Json& objects = doc["objects"];
    // Has to be finished before Collect runs: Factories replaces whole entries, which would leave
    // pointers into their children dangling.
    for (Json& e : objects) Factories(e);
    std::vector<std::pair<Json*, int>> entries;
    for (Json& e : objects) Collect(e, entries);
    int highest = 0;
    for (const auto& [e, h] : entries) highest = std::max(highest, h);
    // Going up by height also keeps the collected pointers usable. Turning an entry into an
    // instance destroys the children inside it, but those have smaller heights and are not looked
    // at again.
    for (int h = 0; h <= highest; ++h) Templates(entries, h);
    if (!templates.empty()) {
      // The document is rebuilt because ordered_json would append a new key at the end, and the
      // templates are to stand before the objects that use them.
      Json out = Json::object();
      for (auto& [key, value] : doc.items())
        if (key != "objects") out[key] = std::move(value);
      out["templates"] = std::move(templates);
      out["objects"] = std::move(doc["objects"]);
      doc = std::move(out);
    }
  }

 private:
  static bool IsObjectEntry(const Json& e) { return e.is_object() && e.contains("name"); }

  // What an entry says without the values a fresh object or component has anyway (as the
  // exporter leaves them out), so that a factory's entry compares with the exported one.
  Json Bare(Json e) {
    // value() with a null default lets a missing key simply fail the comparison instead of
    // throwing.
    if (e.value("tag", Json()) == "Untagged") e.erase("tag");
    if (e.value("layer", Json()) == 0) e.erase("layer");
    if (e.value("active", Json()) == true) e.erase("active");
    if (auto t = e.find("transform"); t != e.end() && t->is_object()) {
      if (t->value("localPosition", Json()) == Json::array({0.0, 0.0, 0.0})) t->erase("localPosition");
      if (t->value("localRotation", Json()) == Json::array({0.0, 0.0, 0.0, 1.0})) t->erase("localRotation");
      if (t->value("localScale", Json()) == Json::array({1.0, 1.0, 1.0})) t->erase("localScale");
      if (t->empty()) e.erase(t);
    }
    if (auto c = e.find("components"); c != e.end() && c->is_object())
      for (auto& [cls, body] : c->items()) {
        const ClassInfo* info = Reflection::Find(cls);
        if (!info || !info->make || !body.is_object()) continue;
        auto& sample = samples[info];
        if (!sample) sample = info->make();
        Json kept = Json::object();
        for (auto& [field, v] : body.items()) {
          const MemberInfo* m = info->Find(field);
          // Stays null for a list or an unknown field, so such a value is kept unless it is null
          // itself.
          Json base;
          if (field == "enabled")
            base = true;
          else if (m && m->type == "ref")
            base = nullptr;
          else if (m && Writer::IsNumbers(m->type) && m->getNumbers)
            base = Writer::Numbers(m->getNumbers(sample.get()));
          else if (m && Writer::IsPlain(m->type))
            base = Writer::Plain(m->get(sample.get()));
          if (v != base) kept[field] = v;
        }
        body = std::move(kept);
      }
    if (auto c = e.find("children"); c != e.end() && c->is_array())
      for (Json& child : *c) child = Bare(std::move(child));
    return e;
  }

  // Top down: a factory's entry holds its children. The entry becomes the factory's parameters and
  // whatever of the entry differs from what it makes.
  void Factories(Json& e) {
    if (e.is_object() && e.contains("extend")) {
      if (auto c = e.find("children"); c != e.end())
        for (Json& child : *c) Factories(child);
      return;
    }
    if (!IsObjectEntry(e)) return;
    for (const SceneFactory& f : SceneFactories::All()) {
      // `recognise` only proposes parameters. The factory's entry is used when making it from
      // them, plus the values in `own`, gives back exactly this entry; otherwise the next factory
      // is tried.
      Json params;
      if (!f.recognise || !f.recognise(e, params)) continue;
      Json made;
      std::string why;
      if (!f.make(params, made, why)) continue;
      made = Bare(std::move(made));
      // The same components in the same order and the same children: the rest is values.
      if (Shape(made) != Shape(e)) continue;
      Json own = Own(e, made, "");
      own.erase("template");
      // Plays the loader's merge. It catches what `own` cannot express: if the factory sets a
      // layer and the entry has none, a patch cannot say so without a null, the layer stays in
      // `back`, and the comparison fails.
      Json back = made;
      back.merge_patch(own);
      // Fields compare in any order (the loader sets them in the order of the bindings).
      if (HoldsNull(own) || nlohmann::json(back) != nlohmann::json(e)) continue;
      Json entry = Json::object();
      entry["factory"] = f.name;
      for (auto& [key, value] : params.items()) entry[key] = value;
      // Set after the parameters, so that the entry's own value wins where both use the same key.
      for (auto& [key, value] : own.items()) entry[key] = value;
      e = std::move(entry);
      return;
    }
    if (auto c = e.find("children"); c != e.end())
      for (Json& child : *c) Factories(child);
  }

  // Object entries with their heights (0 for an entry without children).
  int Collect(Json& e, std::vector<std::pair<Json*, int>>& out) {
    // The -1 makes a child that is no entry, such as a move, add nothing to its parent's height.
    // Entries that extend or come from a factory count like named ones.
    if (!IsObjectEntry(e) && !(e.is_object() && (e.contains("factory") || e.contains("extend")))) return -1;
    // A leaf gets 0, its parent 1, the parent of that 2: one more than the tallest child.
    int h = 0;
    if (auto c = e.find("children"); c != e.end())
      for (Json& child : *c) h = std::max(h, Collect(child, out) + 1);
    out.emplace_back(&e, h);
    return h;
  }

  // A key for grouping that ignores names and field values. Image and Text with two empty children
  // give Image,Text,(();();), and two Images on one object give Image*2. Since the template's name
  // is part of it, parents match only if their children became instances of the same templates.
  static std::string Shape(const Json& e) {
    std::string s = e.contains("extend") ? "e:" : "";
    if (auto f = e.find("factory"); f != e.end()) s += "f:" + f->dump();
    if (auto t = e.find("template"); t != e.end()) s += "t:" + t->dump();
    if (auto c = e.find("components"); c != e.end())
      for (const auto& [name, body] : c->items())
        s += name + (body.is_array() ? "*" + std::to_string(body.size()) : "") + ",";
    s += "(";
    if (auto c = e.find("children"); c != e.end())
      for (const Json& child : *c) s += Shape(child) + ";";
    return s + ")";
  }

  // What every entry of the group has alike; the keys that hold components and fields stay (empty
  // where nothing is alike) so that the order of components is the template's.
  static Json Common(const std::vector<Json*>& group) {
    // Going through the first entry is enough, since something alike in the whole group must be in
    // it too. Two Images with one colour but different sprites leave an Image holding just the
    // colour.
    const Json& first = *group.front();
    auto same = [&](auto get) {
      const Json* a = get(first);
      if (!a) return false;
      for (const Json* e : group) {
        const Json* b = get(*e);
        if (!b || *b != *a) return false;
      }
      return true;
    };
    Json out = Json::object();
    for (const auto& [key, value] : first.items()) {
      if (key == "components" || key == "transform") {
        if (!value.is_object()) continue;
        Json fields = Json::object();
        for (const auto& [name, body] : value.items()) {
          const auto at = [&, &key = key, &name = name](const Json& e) -> const Json* {
            auto k = e.find(key);
            if (k == e.end() || !k->is_object()) return nullptr;
            auto b = k->find(name);
            return b == k->end() ? nullptr : &*b;
          };
          if (key == "transform" || !body.is_object()) {
            if (same(at))
              fields[name] = body;
            else if (key == "components")
              fields[name] = body.is_array() ? Json::array() : Json::object();
            // A component whose values differ stays as an empty body, which holds its place in the
            // order. A transform field that differs is dropped instead.
            continue;
          }
          Json kept = Json::object();
          for (const auto& [field, v] : body.items()) {
            const bool alike = same([&, &field = field](const Json& e) -> const Json* {
              const Json* b = at(e);
              if (!b || !b->is_object()) return nullptr;
              auto f = b->find(field);
              return f == b->end() ? nullptr : &*f;
            });
            if (alike) kept[field] = v;
          }
          fields[name] = std::move(kept);
        }
        // If one entry lacks the key, the template must not have it: a merge could not take it
        // away from that entry again.
        bool everywhere = true;
        for (const Json* e : group) everywhere = everywhere && e->contains(key);
        if (everywhere) out[key] = std::move(fields);
        continue;
      }
      if (same([&, &key = key](const Json& e) -> const Json* {
            auto k = e.find(key);
            return k == e.end() ? nullptr : &*k;
          }))
        out[key] = value;
    }
    return out;
  }

  // The entry's own values over the template's (the loader merges them back as a JSON merge patch).
  static Json Own(const Json& e, const Json& base, const std::string& name) {
    // Keeps what `base` lacks or has with another value, and goes down to single fields for
    // components. A list of components is written whole when it differs, because a merge patch
    // replaces arrays as a unit. Keys that only `base` has leave no trace here.
    Json out = Json::object();
    out["template"] = name;
    for (const auto& [key, value] : e.items()) {
      auto b = base.find(key);
      if (b == base.end()) {
        out[key] = value;
      } else if ((key == "components" || key == "transform") && value.is_object()) {
        Json fields = Json::object();
        for (const auto& [cls, body] : value.items()) {
          auto bb = b->find(cls);
          if (bb == b->end()) {
            fields[cls] = body;
          } else if (body.is_object() && bb->is_object() && key == "components") {
            Json mine = Json::object();
            for (const auto& [field, v] : body.items()) {
              auto bf = bb->find(field);
              if (bf == bb->end() || *bf != v) mine[field] = v;
            }
            if (!mine.empty()) fields[cls] = std::move(mine);
          } else if (*bb != body) {
            fields[cls] = body;
          }
        }
        if (!fields.empty()) out[key] = std::move(fields);
      } else if (*b != value) {
        out[key] = value;
      }
    }
    return out;
  }

  // In a merge patch, null removes a key, so a null value cannot be carried by an instance. Arrays
  // are not searched: a patch replaces them whole, and nulls inside them survive, as in a list of
  // references.
  static bool HoldsNull(const Json& v) {
    if (v.is_null()) return true;
    if (v.is_object())
      for (const auto& [k, x] : v.items())
        if (HoldsNull(x)) return true;
    return false;
  }

  std::string NameFor(const std::vector<Json*>& group, const Json& base) {
    auto stem = [](std::string n) {
      while (!n.empty() && (std::isdigit(static_cast<unsigned char>(n.back())) || n.back() == '_'))
        n.pop_back();
      return n;
    };
    std::string name;
    // A factory's: after its parameters ("Zombie").
    if (base.contains("factory")) {
      for (const auto& [key, v] : base.items())
        if (key != "factory" && !kEntryKeys.count(key) && v.is_string())
          name += (name.empty() ? "" : " ") + v.get<std::string>();
      if (name.empty()) name = base.at("factory").is_string() ? base.at("factory").get<std::string>() : "";
    }
    // After the name most of them have, without its number ("LootBox" for LootBox1 … LootBox6).
    if (name.empty()) {
      // Only a strict majority counts, so at most one stem can win: 3 of 5 is enough, 2 of 4 is
      // not.
      std::map<std::string, std::size_t> stems;
      for (const Json* e : group)
        if (auto n = e->find("name"); n != e->end() && n->is_string()) ++stems[stem(n->get<std::string>())];
      for (const auto& [s, count] : stems)
        if (!s.empty() && count * 2 > group.size()) name = s;
    }
    if (name.empty()) {
      // After what the objects carry: the first component past the user-interface basics.
      static const std::set<std::string> basics = {"RectTransform", "Image", "Text", "MeshRenderer"};
      if (auto c = group.front()->find("components"); c != group.front()->end()) {
        for (const auto& [cls, body] : c->items())
          if (!basics.count(cls)) {
            name = cls;
            break;
          }
        if (name.empty() && !c->empty()) name = c->items().begin().key();
        if (name.empty()) name = "object";
      } else {
        name = "object";
      }
    }
    // A name already taken gets a number from 2 on: Zombie, then Zombie 2, then Zombie 3.
    std::string unique = name;
    for (int k = 2; templates.contains(unique); ++k) unique = name + " " + std::to_string(k);
    return unique;
  }

  void Templates(const std::vector<std::pair<Json*, int>>& entries, int height) {
    std::map<std::string, std::vector<Json*>> groups;
    // The map sorts by shape, so the first appearance is kept apart; it decides the order of the
    // templates and which group gets a name without a number.
    std::vector<std::string> order;
    for (const auto& [e, h] : entries) {
      if (h != height) continue;
      std::string shape = Shape(*e);
      auto [it, fresh] = groups.try_emplace(shape);
      if (fresh) order.push_back(shape);
      it->second.push_back(e);
    }
    std::vector<std::pair<std::size_t, std::string>> byFirst;  // in the file's order
    for (const std::string& shape : order) {
      std::vector<Json*>& group = groups[shape];
      if (group.size() < 2) continue;
      Json base = Common(group);
      // Compares text sizes. Four entries of 300 characters with a base of 250 and 60 left in each
      // make 1200 against 490 + 200, so a template pays. Two of 200 with a base of 180 and 40 left
      // in each make 400 against 260 + 200, so they stay as they are.
      std::size_t before = 0, after = base.dump().size();
      std::vector<Json> own;
      bool nulls = false;
      for (const Json* e : group) {
        before += e->dump().size();
        own.push_back(Own(*e, base, "?"));
        nulls = nulls || HoldsNull(own.back());
        after += own.back().dump().size();
      }
      // Worth a name only where it saves more than its own lines.
      if (nulls || after + 200 > before) continue;
      const std::string name = NameFor(group, base);
      // `base` and `own` are copies, so the entries can be overwritten here without touching what
      // the template will hold.
      for (std::size_t i = 0; i < group.size(); ++i) {
        own[i]["template"] = name;
        *group[i] = std::move(own[i]);
      }
      templates[name] = std::move(base);
    }
  }

  Json& doc;
  Json templates = Json::object();
  std::map<const ClassInfo*, std::unique_ptr<Component>> samples;
};

bool Scalar(const Json& v) {
  return !v.is_object() && !v.is_array();
}

// True for a scalar, and for a list or object whose members are scalars, lists of scalars or
// one-key objects around a scalar. {"offset":[0.0,1.0,0.0]} is flat; a component map whose bodies
// hold lists is not.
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
  // The limit covers the indent and the value but not the key in front of it. At an indent of 10,
  // a value of 100 characters stays on one line and one of 101 is broken up.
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

// `errors` is added to, not cleared, so a fault already in it also stops the compacting and makes
// the result false. `out` is set even then.
bool SceneExporter::Export(const Engine& engine, nlohmann::ordered_json& out,
                           std::vector<std::string>& errors, std::vector<std::string>& skipped) {
  out = Writer(engine, errors, skipped).Run();
  if (errors.empty()) Compactor(out).Run();
  // Each component with an unwritable field adds the same line again; unique drops only
  // neighbours, hence the sort.
  std::sort(skipped.begin(), skipped.end());
  skipped.erase(std::unique(skipped.begin(), skipped.end()), skipped.end());
  return errors.empty();
}

// Builds the scene in an engine of its own and exports that. `text` is assigned only on success.
// With `fromBuilder` set but no C++ builder registered, `build` runs instead.
bool SceneExporter::ExportBuilt(int buildIndex, std::string& text, std::vector<std::string>& errors,
                                std::vector<std::string>& skipped, bool fromBuilder) {
  const SceneInfo* info = SceneRegistry::Find(buildIndex);
  if (!info) {
    errors.push_back("scene " + std::to_string(buildIndex) + " is not in the build");
    return false;
  }
  Engine run;
  Json doc;
  {
    Engine::BuildScope scope(run);
    if (fromBuilder && info->code)
      info->code();
    else
      info->build();
    // Done inside the build scope, because Nest takes the components and their order from the list
    // of those still awaiting Awake.
    if (!Export(run, doc, errors, skipped)) return false;
  }
  Json file;
  file["scene"] = buildIndex;
  file["name"] = info->name;
  // Runs after `doc` is complete, so scene and name come first, followed by the templates, if
  // there are some, and the objects.
  for (auto& [key, value] : doc.items()) file[key] = std::move(value);
  text = Text(file, "Scene " + std::to_string(buildIndex) + " (" + info->name +
                        "): the objects in creation order, written by `greyzone scene export " +
                        std::to_string(buildIndex) + "`.");
  return true;
}

// `comment` must be a single line, as text after a line break would fall outside the comment. JSON
// itself has no comments, so the file's reader has to be set to ignore them.
std::string SceneExporter::Text(const nlohmann::ordered_json& document, const std::string& comment) {
  std::string out = "// " + comment + "\n";
  Write(document, out, 0);
  out += "\n";
  return out;
}

}  // namespace platform::engine
