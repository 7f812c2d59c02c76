/*
 * Stores placement only relative to the parent and works out world values on demand by walking up
 * the parent chain, so a parent's move shows in its descendants at once and the cost grows with
 * depth. World setters go the other way, converting through the parent's present placement into
 * the local fields. Writes to those fields reach Changed, which feeds the change counter and the
 * observer that caches rely on.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"

namespace platform::engine {

Transform::~Transform() {
  // The last chance for the observer to drop its pointer to this transform.
  if (observerOf) observerOf->Gone(*this);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parentTransform || newParent == this) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // Counted directly, because Changed skips a transform that is neither watched nor observed.
  ++changes;
  ++hierarchyChanges;
  Changed();
  // World values must be read before the link changes, since they are computed through the old
  // parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  if (parentTransform) std::erase(parentTransform->children, this);
  parentTransform = newParent;
  if (newParent) newParent->children.push_back(this);
  // Runs after relinking, because the setters convert through the new parent. Without it the local
  // values stay and the object moves with its new parent's frame.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Divides per axis: world scale 2 under a parent scale of 4 gives local 0.5. An axis where the
    // parent's scale is 0 takes the world value undivided.
    const Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1.0f);
    localScale = Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                         ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                         ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
  }
  // A root has nothing above it to switch it off, hence true.
  gameObject().RefreshActiveInHierarchy(newParent ? newParent->gameObject().activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children[static_cast<std::size_t>(index)];
}

// Takes the first live child matching each part and never backtracks: with two children "a", only
// the first is searched for "b". An empty path returns this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children)
      if (c->IsAlive() && c->gameObject().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    // For "a/b" the rest becomes "b", then empty, which ends the loop. A trailing slash also
    // leaves it empty, so "a/" finds "a".
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() noexcept {
  Transform* t = this;
  while (t->parentTransform) t = t->parentTransform;
  return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const noexcept {
  for (const Transform* t = this; t; t = t->parentTransform)
    if (t == &other) return true;
  return false;
}

Matrix4 Transform::localToWorldMatrix() const {
  // Read right to left: scale, then rotate, then move. Unrotated, with scale 2 and position x = 5,
  // the local point x = 1 lands at 7.
  Matrix4 local = glm::translate(Matrix4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                  glm::scale(Matrix4(1.0f), localScale);
  return parentTransform ? parentTransform->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  return parentTransform ? parentTransform->TransformPoint(localPosition) : localPosition.value();
}

void Transform::SetPosition(const Vector3& world) {
  // An observer's Moved can run here, before the new position is stored, so a read inside it still
  // gives the old one.
  Changed();
  localPosition = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  return parentTransform ? parentTransform->rotation() * localRotation : localRotation.value();
}

void Transform::SetRotation(const Quaternion& world) {
  Changed();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation = parentTransform ? glm::inverse(parentTransform->rotation()) * world : world;
}

Vector3 Transform::eulerAngles() const {
  // Only the quaternion is stored, so the angles read back may differ from those set while meaning
  // the same turn.
  return math::ToEuler(rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
  SetRotation(math::Euler(degrees));
}
Vector3 Transform::localEulerAngles() const {
  return math::ToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
  Changed();
  localRotation = math::Euler(degrees);
}

void Transform::SetPositionAndRotation(const Vector3& world, const Quaternion& rot) {
  SetPosition(world);
  SetRotation(rot);
}

Vector3 Transform::lossyScale() const {
  // A per-axis product that ignores rotation, so it is only approximate under a rotated child of
  // an unevenly scaled parent.
  return parentTransform ? parentTransform->lossyScale() * localScale : localScale.value();
}

Vector3 Transform::forward() const {
  return rotation() * math::kForward;
}
Vector3 Transform::right() const {
  return rotation() * math::kRight;
}
Vector3 Transform::up() const {
  return rotation() * math::kUp;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // The fourth component 1 makes the translation apply.
  return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Needs a non-zero scale on each axis up the chain, or the matrix has no inverse.
  return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
  return rotation() * local;
}

void Transform::Translate(const Vector3& delta) {
  SetPosition(position() + delta);
}

void Transform::Rotate(const Vector3& eulerDegrees) {
  Changed();
  // Multiplying on the right turns about the object's own axes; on the left it would use the
  // parent's.
  localRotation = localRotation * math::Euler(eulerDegrees);
}

namespace {
// Through the setters, so a scene's placement is recorded like any other move.
const bool bound = Bind<Transform>("Transform")
                       .Property(
                           "localPosition", [](const Transform& t) -> Vector3 { return t.localPosition; },
                           [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); })
                       .Property(
                           "localRotation", [](const Transform& t) -> Quaternion { return t.localRotation; },
                           [](Transform& t, const Quaternion& q) { t.SetLocalRotation(q); })
                       .Property(
                           "localScale", [](const Transform& t) -> Vector3 { return t.localScale; },
                           [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
}  // namespace

}  // namespace platform::engine
