#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/script/Command.h"
#include "platform/engine/Reflection.h"

namespace gz::app::script {

// A member's value, or why it cannot be read (which a failed expectation reports).
struct MemberRead {
  platform::engine::Value value;
  std::string missing;
  // An array named without an index: `missing` says so, and its elements are here (for print).
  bool array = false;
  std::vector<platform::engine::Value> elements;
};

// Reading and writing the members a script names, on the live instance of their class.
[[nodiscard]] MemberRead ReadMember(const MemberPath& path);
// The object a reference field names; null with the reason in `missing` if there is none.
[[nodiscard]] platform::engine::Object* ReadRef(const MemberPath& path, std::string& missing);
// Writes a plain field (an array element with an index); the reason it could not, or "".
[[nodiscard]] std::string WriteMember(const MemberPath& path, const platform::engine::Value& value);

[[nodiscard]] platform::engine::Value ToEngineValue(const std::optional<Literal>& literal);
// The value a command gives: its literal, else the vector in its numbers (two or three).
[[nodiscard]] platform::engine::Value CommandValue(const Command& command);
[[nodiscard]] std::string ValueText(const platform::engine::Value& value);
[[nodiscard]] std::string ObjectText(platform::engine::Object* object);
[[nodiscard]] platform::engine::GameObject* ObjectOf(platform::engine::Object* target);

// The component of type T that a reference names: itself, or the one on the object it names.
template <class T>
T* ComponentOf(platform::engine::Object* target) {
  if (auto* t = dynamic_cast<T*>(target)) return t;
  if (platform::engine::GameObject* g = ObjectOf(target)) return g->GetComponent<T>();
  return nullptr;
}

}  // namespace gz::app::script
