#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform::engine {

class Transform;

// Told of the changes of the transforms it observes (Transform::Observe): Moved once after a change,
// until the observer calls Transform::TakeMoved; Gone when the transform's memory goes.
class TransformObserver {
 public:
  virtual void Moved(Transform& t) = 0;
  virtual void Gone(Transform& t) = 0;

 protected:
  ~TransformObserver() = default;
};

// A local placement field of a Transform that reads as its value (a Vector3 or a Quaternion) and tells
// its Transform of every whole write: `t.localPosition = p`, `+=`, `-=`, `*=`, `/=`. Writing one
// component (`t.localPosition.x = 1`) or through a plain reference to the value is not seen: write
// the whole value (or use the Transform's setters).
template <class T>
class TrackedField : public T {
 public:
  TrackedField(Transform* transform, const T& value) : T(value), owner(transform) {}
  TrackedField(const TrackedField&) = delete;
  TrackedField& operator=(const TrackedField& other) { return *this = static_cast<const T&>(other); }
  TrackedField& operator=(const T& value);
  template <class U>
  TrackedField& operator+=(const U& v) {
    return *this = static_cast<const T&>(*this) + v;
  }
  template <class U>
  TrackedField& operator-=(const U& v) {
    return *this = static_cast<const T&>(*this) - v;
  }
  template <class U>
  TrackedField& operator*=(const U& v) {
    return *this = static_cast<const T&>(*this) * v;
  }
  template <class U>
  TrackedField& operator/=(const U& v) {
    return *this = static_cast<const T&>(*this) / v;
  }
  [[nodiscard]] const T& value() const noexcept { return *this; }

 private:
  Transform* owner;
};

// Position, rotation and scale of an object, relative to its parent; always the first
// component of a game object.
class Transform final : public Component {
 public:
  Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform() override;

  TrackedField<Vector3> localPosition{this, Vector3(0.0f)};
  TrackedField<Quaternion> localRotation{this, Quaternion(1.0f, 0.0f, 0.0f, 0.0f)};
  TrackedField<Vector3> localScale{this, Vector3(1.0f)};
  // The same writes as setters (for bindings and callers that prefer them).
  void SetLocalPosition(const Vector3& v) { localPosition = v; }
  void SetLocalRotation(const Quaternion& q) { localRotation = q; }
  void SetLocalScale(const Vector3& v) { localScale = v; }

  [[nodiscard]] Transform* parent() const noexcept { return parentTransform; }
  // Keeps the world placement unless worldPositionStays is false.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  [[nodiscard]] int childCount() const noexcept { return static_cast<int>(children.size()); }
  [[nodiscard]] Transform* GetChild(int index) const;
  [[nodiscard]] const std::vector<Transform*>& Children() const noexcept { return children; }
  // A direct child by name, or a path "a/b".
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] Transform* root() noexcept;
  [[nodiscard]] bool IsChildOf(const Transform& other) const noexcept;

  [[nodiscard]] Vector3 position() const;
  void SetPosition(const Vector3& world);
  [[nodiscard]] Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  // Degrees.
  [[nodiscard]] Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  [[nodiscard]] Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& world, const Quaternion& rot);
  [[nodiscard]] Vector3 lossyScale() const;

  [[nodiscard]] Vector3 forward() const;
  [[nodiscard]] Vector3 right() const;
  [[nodiscard]] Vector3 up() const;
  [[nodiscard]] Vector3 TransformPoint(const Vector3& local) const;
  [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& world) const;
  [[nodiscard]] Vector3 TransformDirection(const Vector3& local) const;
  [[nodiscard]] Matrix4 localToWorldMatrix() const;

  void Translate(const Vector3& delta);      // in world space
  void Rotate(const Vector3& eulerDegrees);  // about local axes

  // Counts of the changes, for caches such as the physics world's: every setter above and every
  // whole write of a local field moves changeCount on a watched or observed transform, SetParent both
  // on any.
  [[nodiscard]] static std::uint64_t changeCount() noexcept { return changes; }
  [[nodiscard]] static std::uint64_t hierarchyChangeCount() noexcept { return hierarchyChanges; }
  // Marked by a cache whose values depend on this transform's placement (the physics world marks each
  // collider's transform and its ancestors). A camera or a weapon model moved by its setters then
  // leaves the cache current. A mark is never taken back: a stale one costs a needless refresh only.
  void WatchChanges() const noexcept { watched = true; }
  [[nodiscard]] bool watchedForChanges() const noexcept { return watched || observerOf; }

  // One observer at a time (the physics world); `slot` is the observer's own number for it. Null
  // stops the reports.
  void Observe(TransformObserver* observer, std::uint32_t slot) noexcept {
    observerOf = observer;
    observerSlot = slot;
    reported = false;
  }
  [[nodiscard]] TransformObserver* observer() const noexcept { return observerOf; }
  [[nodiscard]] std::uint32_t observedSlot() const noexcept { return observerSlot; }
  // The observer has dealt with the changes so far: the next one is reported again.
  void TakeMoved() noexcept { reported = false; }

 private:
  static inline std::uint64_t changes = 0;
  static inline std::uint64_t hierarchyChanges = 0;
  template <class T>
  friend class TrackedField;
  void Changed() noexcept {
    if (watched || observerOf) ++changes;
    if (observerOf && !reported) {
      reported = true;
      observerOf->Moved(*this);
    }
  }
  mutable bool watched = false;
  bool reported = false;
  TransformObserver* observerOf = nullptr;
  std::uint32_t observerSlot = 0;
  friend class GameObject;
  friend class Engine;
  Transform* parentTransform = nullptr;
  std::vector<Transform*> children;
};

template <class T>
TrackedField<T>& TrackedField<T>::operator=(const T& value) {
  T::operator=(value);
  owner->Changed();
  return *this;
}

}  // namespace platform::engine
