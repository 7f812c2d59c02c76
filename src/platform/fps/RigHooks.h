#pragma once
#include <string_view>

#include "platform/engine/Reflection.h"

namespace platform::fps {

// Typed shorthands over engine::Reflection for the weapon package, which reaches the game's weapon
// rig and level controller only through their bindings and so never includes game headers. A
// missing component, class or member does nothing.
class RigHooks {
 public:
  // Calls a bound handler or operation without an argument.
  static bool Call(engine::Component* target, std::string_view operation);
  static bool SetBool(engine::Component* target, std::string_view field, bool value);
  [[nodiscard]] static bool GetBool(engine::Component* target, std::string_view field, bool absent = false);
  [[nodiscard]] static int GetInt(engine::Component* target, std::string_view field, int absent = 0);
  // The first component of that bound class on the first active object with the tag.
  [[nodiscard]] static engine::Component* FindByTag(std::string_view tag, std::string_view className);
};

// One bound int field read every frame, with the lookups kept: the object found by tag, its
// component, and the member. Re-found only while the target is missing.
class BoundIntReader {
 public:
  BoundIntReader(std::string_view tag, std::string_view className, std::string_view field)
      : tag(tag), className(className), field(field) {}
  [[nodiscard]] int Read(int absent = 0);

 private:
  std::string_view tag;
  std::string_view className;
  std::string_view field;
  engine::Ref<engine::Component> target;
  const engine::MemberInfo* member = nullptr;
  std::uint64_t lastSearchFrame = ~std::uint64_t{0};
};

}  // namespace platform::fps
