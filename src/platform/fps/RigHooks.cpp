/*
 * Reads, sets and calls bound members by name, and falls back to the caller's default when a value
 * is not of the expected type. RigHooks looks the member up on each call, while BoundIntReader
 * keeps what it found and so suits a read in every frame.
 */
#include "platform/fps/RigHooks.h"

#include "platform/engine/Engine.h"

namespace platform::fps {
bool RigHooks::Call(engine::Component* target, std::string_view operation) {
  return engine::Reflection::Call(target, operation);
}

bool RigHooks::SetBool(engine::Component* target, std::string_view field, bool value) {
  return engine::Reflection::Set(target, field, engine::Value{value});
}

bool RigHooks::GetBool(engine::Component* target, std::string_view field, bool absent) {
  const engine::Value v = engine::Reflection::Get(target, field);
  // The type must match exactly: an int member is not converted and gives the default.
  const bool* b = std::get_if<bool>(&v);
  return b ? *b : absent;
}

int RigHooks::GetInt(engine::Component* target, std::string_view field, int absent) {
  const engine::Value v = engine::Reflection::Get(target, field);
  const int* i = std::get_if<int>(&v);
  return i ? *i : absent;
}

engine::Component* RigHooks::FindByTag(std::string_view tag, std::string_view className) {
  return engine::Reflection::FindComponent(engine::GameObject::FindWithTag(tag), className);
}

int BoundIntReader::Read(int absent) {
  engine::Component* c = target.Get();
  if (!c) {
    // Searching walks the scene: at most once a frame while the target is missing.
    const std::uint64_t frame = engine::Time::frameCount();
    // lastSearchFrame starts at the largest value, so the first Read searches even in frame 0.
    if (frame == lastSearchFrame) return absent;
    lastSearchFrame = frame;
    c = RigHooks::FindByTag(tag, className);
    if (!c) return absent;
    target = engine::Ref<engine::Component>(c);
    // Looked up together with the target, so the pointer is renewed whenever another component is
    // found.
    member = engine::Reflection::MemberOf(c, field);
  }
  if (!member || !member->get) return absent;
  const engine::Value v = member->get(c);
  if (const int* i = std::get_if<int>(&v)) return *i;
  return absent;
}

}  // namespace platform::fps
