// Instantiate: copies a tree of objects with their components, and points the copies'
// references inside the tree at the copied objects.
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace platform::engine {

namespace {
// Bookkeeping for one Instantiate call: map leads from each source object, Transform and component
// to its copy, and components lists the copies whose references still need re-pointing.
struct CloneMap {
  std::unordered_map<const Object*, Object*> map;
  std::vector<Component*> components;
};
}  // namespace

// Works in two passes, cloning the whole tree before touching references, because a component may
// refer to an object that is copied after it.
GameObject& Engine::Instantiate(const GameObject& original, const Vector3* position,
                                const Quaternion* rotation, Transform* parent) {
  // Open until the function returns, so Awake and OnEnable of the copies wait until references,
  // placement and flags are settled.
  BuildScope scope(*this);
  CloneMap clones;
  std::function<GameObject&(const GameObject&, Transform*)> cloneTree = [&](const GameObject& src,
                                                                            Transform* under) -> GameObject& {
    GameObject& g = CreateObject(src.name, under);
    g.tag = src.tag;
    g.layer = src.layer;
    // Written directly, since SetActive would notify the engine about a half-built tree. The
    // effective flags are worked out at the end by SetActiveQuiet.
    g.activeSelfFlag = src.activeSelfFlag;
    Transform& t = g.transform();
    t.localPosition = src.transform().localPosition;
    t.localRotation = src.transform().localRotation;
    t.localScale = src.transform().localScale;
    clones.map[&src] = &g;
    clones.map[&src.transform()] = &t;
    // Slot 0 holds the Transform, which the new object already has; its values were copied above.
    for (std::size_t i = 1; i < src.components.size(); ++i) {
      const Component& c = *src.components[i];
      if (!c.IsAlive()) continue;
      // CloneAs returns null for a type that cannot be copy-constructed. That component is skipped
      // with a warning and the rest of the tree is still copied.
      std::unique_ptr<Component> copy = c.cloneFn ? c.cloneFn(c) : nullptr;
      if (!copy) {
        Log::Warning("Instantiate: " + Reflection::ClassName(c) + " on '" + src.name + "' cannot be copied.");
        continue;
      }
      Component& added = g.Attach(std::move(copy), c.type, c.hasUpdate, c.hasLateUpdate, c.cloneFn);
      added.enabledSelf = c.enabledSelf;
      clones.map[&c] = &added;
      clones.components.push_back(&added);
    }
    for (Transform* child : src.transform().children)
      if (child->IsAlive()) cloneTree(child->gameObject(), &t);
    return g;
  };
  GameObject& root = cloneTree(original, parent);
  root.name += "(Clone)";

  // References inside the copied tree point at the copies; references outside keep their targets.
  for (Component* c : clones.components) {
    const ClassInfo* info = Reflection::Find(c->type);
    // An unregistered class has no list of its references, so they cannot be re-pointed.
    if (!info) continue;
    for (const MemberInfo& m : info->members) {
      if (!m.refTargets || !m.setRefTarget) continue;
      // With targets {A, X}, where A was copied and X lies outside the tree, index 0 is moved to
      // A's copy and index 1 is left alone.
      std::vector<Object*> targets = m.refTargets(c);
      for (std::size_t i = 0; i < targets.size(); ++i)
        if (auto it = clones.map.find(targets[i]); targets[i] && it != clones.map.end())
          m.setRefTarget(c, i, it->second);
    }
  }

  // A null position or rotation leaves the local value copied from the source, now relative to the
  // new parent.
  if (position) root.transform().SetPosition(*position);
  if (rotation) root.transform().SetRotation(*rotation);
  SetActiveQuiet(root, parent ? parent->gameObject().activeInHierarchy() : true);
  return root;
}

void Engine::SetActiveQuiet(GameObject& g, bool parentActive) {
  // Flags only: the copy's components are still waiting in the build queue.
  g.activeInHierarchyFlag = g.activeSelfFlag && parentActive;
  for (auto& c : g.components) c->RefreshRunnable();
  // Children get the effective flag, not the object's own, so one inactive ancestor turns off the
  // whole branch.
  for (Transform* child : g.transform().children)
    SetActiveQuiet(child->gameObject(), g.activeInHierarchyFlag);
}

// ---------------------------------------------------------------- free functions

GameObject& Instantiate(const GameObject& original) {
  return Engine::Current().Instantiate(original, nullptr, nullptr, nullptr);
}
GameObject& Instantiate(const GameObject& original, Transform* parent) {
  return Engine::Current().Instantiate(original, nullptr, nullptr, parent);
}
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Engine::Current().Instantiate(original, &position, &rotation, parent);
}

}  // namespace platform::engine
