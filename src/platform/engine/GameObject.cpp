/*
 * Implements creation, component attachment, activation and lookup for scene objects. Activity is
 * held in two flags: the object's own, and an effective one that combines it with the parent's
 * effective flag. A switch recomputes the effective flags down the Transform tree and then tells
 * the engine which objects flipped. During static initialization the file also registers fields of
 * the object itself, with accessors that start from a component pointer.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace platform::engine {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string_view name, Transform* parent) {
  return Engine::Current().CreateObject(name, parent);
}

// Takes ownership and stores what AddComponent worked out from the static type. Instantiate passes
// the source component's values instead, so no template is needed here.
Component& GameObject::Attach(std::unique_ptr<Component> component, std::type_index type, bool hasUpdate,
                              bool hasLateUpdate, Component::CloneFn clone) {
  // Taken before the move below; the component stays at its heap address, so the reference
  // outlives the moved pointer.
  Component& c = *component;
  c.owner = this;
  c.type = type;
  c.hasUpdate = hasUpdate;
  c.hasLateUpdate = hasLateUpdate;
  c.cloneFn = clone;
  components.push_back(std::move(component));
  // The object's own Transform is not announced, which relies on transformComponent being set
  // before that Transform is attached.
  if (&c != transformComponent) Engine::Current().ComponentAttached(c);
  return c;
}

void GameObject::SetActive(bool value) {
  if (activeSelfFlag == value || !IsAlive()) return;
  activeSelfFlag = value;
  Transform* parent = transformComponent->parent();
  // A root counts as having an active parent. Switching on a child of an inactive parent gives
  // true && false, so its effective flag stays false and no callback follows.
  RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  // Flags of the whole subtree first, then the callbacks, so an OnEnable sees its children
  // already active.
  std::vector<std::pair<GameObject*, bool>> changed;
  auto walk = [&](auto& self, GameObject& g, bool parentOn) -> void {
    const bool now = g.activeSelfFlag && parentOn;
    if (now != g.activeInHierarchyFlag) {
      g.activeInHierarchyFlag = now;
      for (auto& c : g.components) c->RefreshRunnable();
      changed.emplace_back(&g, now);
    }
    // Children are visited even when this object did not flip; the check above limits only what is
    // recorded.
    for (Transform* child : g.transformComponent->children)
      if (child->IsAlive()) self(self, child->gameObject(), now);
  };
  walk(walk, *this, parentActive);
  Engine& engine = Engine::Current();
  // An earlier callback may have destroyed an object further down the list, so life is tested
  // again before each notification.
  for (auto& [g, now] : changed)
    if (g->IsAlive()) engine.ActivationChanged(*g, now);
}

GameObject* GameObject::Find(std::string_view name) {
  for (const auto& g : Engine::Current().Objects())
    if (g->IsAlive() && g->activeInHierarchy() && g->name == name) return g.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (const auto& g : Engine::Current().Objects())
    if (g->IsAlive() && g->activeInHierarchy() && g->tag == tag) return g.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (const auto& g : Engine::Current().Objects())
    if (g->IsAlive() && g->activeInHierarchy() && g->tag == tag) out.push_back(g.get());
  return out;
}

namespace {
// An object's own fields, reached through its Transform (the component every object has), so that
// scene files and scripts set them the way they set a component's.
MemberInfo ObjectField(std::string name, std::string type, std::function<Value(GameObject&)> get,
                       std::function<bool(GameObject&, const Value&)> set) {
  MemberInfo m;
  m.name = std::move(name);
  m.kind = MemberKind::Field;
  m.type = std::move(type);
  // The component serves only as a way to its object. The accessor is captured by value because it
  // must outlive this call.
  m.get = [get](Component* c) { return get(c->gameObject()); };
  m.set = [set](Component* c, const Value& v) { return set(c->gameObject(), v); };
  return m;
}

template <class V>
bool Read(const Value& in, V& out) {
  return detail::FromValue(in, out);
}

const bool bound = [] {
  ClassInfo& info = Reflection::Register("GameObject", typeid(GameObject));
  info.members.push_back(ObjectField(
      "name", "string", [](GameObject& g) { return Value(g.name); },
      [](GameObject& g, const Value& v) { return Read(v, g.name); }));
  info.members.push_back(ObjectField(
      "tag", "string", [](GameObject& g) { return Value(g.tag); },
      [](GameObject& g, const Value& v) { return Read(v, g.tag); }));
  info.members.push_back(ObjectField(
      "layer", "int", [](GameObject& g) { return Value(g.layer); },
      [](GameObject& g, const Value& v) { return Read(v, g.layer); }));
  info.members.push_back(ObjectField(
      "active", "bool", [](GameObject& g) { return Value(g.activeSelf()); },
      [](GameObject& g, const Value& v) {
        bool on = true;
        if (!Read(v, on)) return false;
        // Goes through SetActive rather than the flag, so the subtree and callbacks follow. Read
        // also takes an int here: 0 is false, 2 is true.
        g.SetActive(on);
        return true;
      }));
  return true;
}();
}  // namespace

}  // namespace platform::engine
