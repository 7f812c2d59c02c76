#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace platform::engine {

// A scene object: name, tag, layer, active flag, a Transform and components. Objects are owned
// by the engine; create them with GameObject::Create and remove them with Destroy.
// An object's layer: an int whose writes are counted, so caches sorted by layer (the physics world's)
// can tell that one changed.
class LayerField {
 public:
  LayerField() = default;
  LayerField(const LayerField&) = default;
  constexpr operator int() const noexcept { return value; }  // NOLINT: reads as the int it stands for
  LayerField& operator=(int v) noexcept {
    if (v != value) {
      value = v;
      ++changes;
    }
    return *this;
  }
  LayerField& operator=(const LayerField& other) noexcept { return *this = other.value; }
  // Writes that changed some object's layer, ever.
  [[nodiscard]] static std::uint64_t changeCount() noexcept { return changes; }

 private:
  int value = 0;
  static inline std::uint64_t changes = 0;
};

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  LayerField layer;

  // Creates an empty active object in the loaded scene (under parent, when given).
  static GameObject& Create(std::string_view name, Transform* parent = nullptr);

  // Dereferences without a check, so transformComponent must be set before anything calls this or
  // the tree queries.
  [[nodiscard]] Transform& transform() const noexcept { return *transformComponent; }
  [[nodiscard]] bool activeSelf() const noexcept { return activeSelfFlag; }
  // Reads a cached flag. It stays right only while changes go through SetActive,
  // RefreshActiveInHierarchy or the engine's own update.
  [[nodiscard]] bool activeInHierarchy() const noexcept { return activeInHierarchyFlag; }
  void SetActive(bool value);
  [[nodiscard]] bool CompareTag(std::string_view t) const noexcept { return tag == t; }

  // Adds a component; Awake and OnEnable run now when the object is active (or when the scene
  // or copy being built is complete).
  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T>
  [[nodiscard]] T* GetComponent() const;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const;
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const;

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const noexcept {
    return components;
  }

  // Active objects only, in creation order.
  [[nodiscard]] static GameObject* Find(std::string_view name);
  [[nodiscard]] static GameObject* FindWithTag(std::string_view tag);
  [[nodiscard]] static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  GameObject();
  ~GameObject() override;

 private:
  friend class Engine;
  friend class Component;
  friend class Transform;

  Component& Attach(std::unique_ptr<Component> component, std::type_index type, bool hasUpdate,
                    bool hasLateUpdate, Component::CloneFn clone);
  void RefreshActiveInHierarchy(bool parentActive);

  // Attach stores a pointer to this function, so a component known only by its base class can be
  // copied as its real type. The static_cast relies on T being the type the component was created
  // with.
  template <class T>
  static std::unique_ptr<Component> CloneAs(const Component& source) {
    if constexpr (std::is_copy_constructible_v<T>) {
      return std::make_unique<T>(static_cast<const T&>(source));
    } else {
      // Null tells Instantiate that this type cannot be copied; it then logs a warning and skips
      // the component.
      return nullptr;
    }
  }

  // Owns the components in the order they were attached. Instantiate starts copying at index 1, so
  // the Transform must stay at index 0.
  std::vector<std::unique_ptr<Component>> components;
  Transform* transformComponent = nullptr;
  bool activeSelfFlag = true;
  // Equals activeSelfFlag combined with the parent's value of this flag, so an object can be
  // active itself and still be inactive in the tree.
  bool activeInHierarchyFlag = true;
  bool destroyQueued = false;
  bool keepAcrossLoads = false;
};

// A component as a T, or null. A final class is told by its exact type alone, where a dynamic cast
// walks the bases comparing their names: the searches by type run many times a frame.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  // If T only inherits Update, &T::Update has the type void (Component::*)(). An override in T or
  // in a class between them changes the class in that type, so the comparison detects it at
  // compile time. Update must be accessible and not overloaded in T, or decltype will not compile.
  constexpr bool overridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  constexpr bool overridesLate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move below. The component stays at the same heap address when its unique_ptr
  // changes hands, so the pointer remains valid.
  T* raw = component.get();
  Attach(std::move(component), typeid(T), overridesUpdate, overridesLate, &CloneAs<T>);
  return *raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components)
    if (auto* t = ComponentAs<T>(c.get()); t && c->IsAlive()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components)
    if (auto* t = ComponentAs<T>(c.get()); t && c->IsAlive()) out.push_back(t);
  return out;
}

// Searches depth first, starting with this object, so its own component wins over one in a child.
// Without includeInactive, an inactive object ends the search of its whole branch.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform().Children())
    if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

// Lists matches parent first, then each child's branch in turn, with the same pruning of inactive
// branches as GetComponentInChildren.
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* own : GetComponents<T>()) out.push_back(own);
  for (Transform* child : transform().Children())
    for (T* found : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
  return out;
}

// Starts at this object and climbs to the root, so the nearest match wins. Active state is not
// considered.
template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  return nullptr;
}

// A component without an owner finds nothing: this and the two templates below return null or an
// empty list.
template <class T>
T* Component::GetComponent() const {
  return owner ? owner->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner ? owner->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner ? owner->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace platform::engine
