/*
 * Holds the registry where classes, their members and asset kinds are found by name or C++ type.
 * Register creates a class entry once and returns it for bindings to fill; lookups hand out
 * pointers into the registry, or null for something unknown. Call, Get and Set share MemberOf,
 * which checks the target's life before the member's stored function is used.
 */
#include "platform/engine/Reflection.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace platform::engine {
namespace {
// byName owns the class entries and byType only points at them. Entries are held by unique_ptr and
// not removed, so their addresses stay valid as the registry grows.
struct Registry {
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName;
  std::unordered_map<std::type_index, ClassInfo*> byType;
  std::vector<AssetKind> assets;
};
Registry& TheRegistry() {
  // Built on first use, because bindings in different source files register during static
  // initialization in no fixed order between files.
  static Registry registry;
  return registry;
}
}  // namespace

std::string_view KindName(MemberKind kind) {
  switch (kind) {
    case MemberKind::Handler:
      return "handler";
    case MemberKind::Operation:
      return "operation";
    case MemberKind::Field:
      return "field";
    case MemberKind::Static:
      return "static";
  }
  return "field";
}

const MemberInfo* ClassInfo::Find(std::string_view member) const {
  for (const auto& m : members)
    if (m.name == member) return &m;
  return nullptr;
}

const ClassInfo* Reflection::Find(std::string_view className) {
  auto& r = TheRegistry();
  auto it = r.byName.find(className);
  return it == r.byName.end() ? nullptr : it->second.get();
}

const ClassInfo* Reflection::Find(std::type_index type) {
  auto& r = TheRegistry();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Reflection::All() {
  std::vector<const ClassInfo*> out;
  for (const auto& [name, info] : TheRegistry().byName) out.push_back(info.get());
  return out;
}

std::string Reflection::ClassName(const Component& component) {
  if (const ClassInfo* info = Find(component.Type())) return info->name;
  // An unbound class falls back to the type's implementation-defined name, good for messages but
  // not for lookups.
  return component.Type().name();
}

const MemberInfo* Reflection::MemberOf(const Component* target, std::string_view member) {
  // A component destroyed this frame is still in memory until the frame's purge: never call into it.
  if (!target || !target->IsAlive()) return nullptr;
  const ClassInfo* info = Find(target->Type());
  return info ? info->Find(member) : nullptr;
}

bool Reflection::Call(Component* target, std::string_view member, const Value& argument) {
  const MemberInfo* m = MemberOf(target, member);
  if (!m || !m->call) return false;
  m->call(*target, argument);
  // True means the member was called, not that the argument fitted: an int handler given a string
  // runs with 0.
  return true;
}

Value Reflection::Get(Component* target, std::string_view field) {
  const MemberInfo* m = MemberOf(target, field);
  return m && m->get ? m->get(target) : Value{};
}

bool Reflection::Set(Component* target, std::string_view field, const Value& value) {
  const MemberInfo* m = MemberOf(target, field);
  // Also false when the setter refuses the value, as whole-array fields do.
  return m && m->set && m->set(target, value);
}

Component* Reflection::FindComponent(const GameObject* object, std::string_view className) {
  const ClassInfo* info = Find(className);
  if (!object || !info) return nullptr;
  for (const auto& c : object->Components())
    if (c->IsAlive() && c->Type() == info->type) return c.get();
  return nullptr;
}

void Reflection::RegisterAsset(AssetKind kind) {
  auto& assets = TheRegistry().assets;
  for (auto& a : assets)
    if (a.name == kind.name) return void(a = std::move(kind));
  // Growth can move the stored kinds, so a pointer from FindAsset must not be kept across a
  // registration.
  assets.push_back(std::move(kind));
}

const AssetKind* Reflection::FindAsset(std::string_view kindName) {
  for (const auto& a : TheRegistry().assets)
    if (a.name == kindName) return &a;
  return nullptr;
}

const AssetKind* Reflection::FindAsset(std::type_index type) {
  for (const auto& a : TheRegistry().assets)
    if (a.type == type) return &a;
  return nullptr;
}

ClassInfo& Reflection::Register(std::string name, std::type_index type) {
  auto& r = TheRegistry();
  auto it = r.byName.find(name);
  // A repeated name returns the existing entry with its members, so later bindings add to it. Its
  // type stays the first one given, while byType maps the new type to it as well.
  if (it == r.byName.end()) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = type;
    it = r.byName.emplace(std::move(name), std::move(info)).first;
  }
  r.byType[type] = it->second.get();
  return *it->second;
}

}  // namespace platform::engine
