#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform::engine {

// Position, rotation and scale of an object, relative to its parent; always the first
// component of a game object.
class Transform final : public Component {
 public:
  Vector3 localPosition{0.0f};
  Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale{1.0f};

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

  void Translate(const Vector3& delta);  // in world space
  void Rotate(const Vector3& eulerDegrees);  // about local axes

  // Counts of the changes made through this class, for caches such as the physics world's: every
  // setter above moves changeCount on a watched transform, SetParent both on any. Writing the local
  // fields directly moves neither.
  [[nodiscard]] static std::uint64_t changeCount() noexcept { return changes; }
  [[nodiscard]] static std::uint64_t hierarchyChangeCount() noexcept { return hierarchyChanges; }
  // Marked by a cache whose values depend on this transform's placement (the physics world marks each
  // collider's transform and its ancestors). A camera or a weapon model moved by its setters then
  // leaves the cache current. A mark is never taken back: a stale one costs a needless refresh only.
  void WatchChanges() const noexcept { watched = true; }
  [[nodiscard]] bool watchedForChanges() const noexcept { return watched; }

 private:
  static inline std::uint64_t changes = 0;
  static inline std::uint64_t hierarchyChanges = 0;
  void Changed() const noexcept {
    if (watched) ++changes;
  }
  mutable bool watched = false;
  friend class GameObject;
  friend class Engine;
  Transform* parentTransform = nullptr;
  std::vector<Transform*> children;
};

}  // namespace platform::engine
