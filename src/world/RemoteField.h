#pragma once
#include <string>
#include <variant>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace gz {

// A named reference to one field of another component, by the field's bound name: a designer
// points a health bar or a counter at whatever component holds the number. A missing target or
// field, or a field of another type, reads as zero and ignores writes.
template <class T>
struct RemoteField {
  platform::engine::Ref<platform::engine::Component> targetScript;
  std::string fieldName;

  [[nodiscard]] T Get() const {
    const platform::engine::MemberInfo* field = Field();
    if (!field) return T{};
    const platform::engine::Value value = field->get(targetScript.Get());
    if (const T* v = std::get_if<T>(&value)) return *v;
    return T{};
  }

  void Set(T value) const {
    if (const platform::engine::MemberInfo* field = Field();
        field && std::holds_alternative<T>(field->get(targetScript.Get())))
      field->set(targetScript.Get(), platform::engine::Value(value));
  }

 private:
  [[nodiscard]] const platform::engine::MemberInfo* Field() const {
    const platform::engine::MemberInfo* m =
        platform::engine::Reflection::MemberOf(targetScript.Get(), fieldName);
    return m && m->kind == platform::engine::MemberKind::Field && m->get && m->set ? m : nullptr;
  }
};

using RemoteFloatHealth = RemoteField<float>;
using RemoteIntHealth = RemoteField<int>;

}  // namespace gz
