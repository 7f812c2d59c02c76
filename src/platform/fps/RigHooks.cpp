#include "platform/fps/RigHooks.h"

#include "platform/engine/Engine.h"

namespace platform::fps {
namespace {
const engine::MemberInfo* Member(engine::Component* target, std::string_view name) {
  if (!target) return nullptr;
  const engine::ClassInfo* info = engine::Reflection::Find(target->Type());
  return info ? info->Find(name) : nullptr;
}
}  // namespace

bool RigHooks::Call(engine::Component* target, std::string_view operation) {
  const engine::MemberInfo* m = Member(target, operation);
  if (!m || !m->call) return false;
  m->call(*target, engine::Value{});
  return true;
}

bool RigHooks::SetBool(engine::Component* target, std::string_view field, bool value) {
  const engine::MemberInfo* m = Member(target, field);
  return m && m->set && m->set(target, engine::Value{value});
}

bool RigHooks::GetBool(engine::Component* target, std::string_view field, bool absent) {
  const engine::MemberInfo* m = Member(target, field);
  if (!m || !m->get) return absent;
  const engine::Value v = m->get(target);
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  return absent;
}

int RigHooks::GetInt(engine::Component* target, std::string_view field, int absent) {
  const engine::MemberInfo* m = Member(target, field);
  if (!m || !m->get) return absent;
  const engine::Value v = m->get(target);
  if (const int* i = std::get_if<int>(&v)) return *i;
  return absent;
}

engine::Component* RigHooks::FindOn(const engine::GameObject* object, std::string_view className) {
  if (!object) return nullptr;
  for (const auto& c : object->Components())
    if (c->IsAlive() && engine::Reflection::ClassName(*c) == className) return c.get();
  return nullptr;
}

engine::Component* RigHooks::FindByTag(std::string_view tag, std::string_view className) {
  return FindOn(engine::GameObject::FindWithTag(tag), className);
}

int BoundIntReader::Read(int absent) {
  engine::Component* c = target.Get();
  if (!c) {
    // Searching walks the scene: at most once a frame while the target is missing.
    const std::uint64_t frame = engine::Time::frameCount();
    if (frame == lastSearchFrame) return absent;
    lastSearchFrame = frame;
    c = RigHooks::FindByTag(tag, className);
    if (!c) return absent;
    target = engine::Ref<engine::Component>(c);
    const engine::ClassInfo* info = engine::Reflection::Find(c->Type());
    member = info ? info->Find(field) : nullptr;
  }
  if (!member || !member->get) return absent;
  const engine::Value v = member->get(c);
  if (const int* i = std::get_if<int>(&v)) return *i;
  return absent;
}

}  // namespace platform::fps
