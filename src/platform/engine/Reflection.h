#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RunStatic.h"

namespace platform::engine {

// A value crossing the reflection boundary: scenario scripts, buttons in scenes, the inspector.
using Value = std::variant<std::monostate, int, float, bool, std::string, Object*, Vector2, Vector3>;

enum class MemberKind { Handler, Operation, Field, Static };

[[nodiscard]] std::string_view KindName(MemberKind kind);

struct MemberInfo {
  std::string name;
  MemberKind kind = MemberKind::Field;
  // The C++ type of a field ("int", "float", "bool", "string", "ref", "ref[]", "int[]", "clip", …)
  // or the argument type of a handler ("void", "int", "float", "string").
  std::string type;

  // Fields and statics (statics ignore the instance, which may be null).
  std::function<Value(Component*)> get;
  std::function<bool(Component*, const Value&)> set;
  // Array fields: element count and element access.
  std::function<std::size_t(Component*)> size;
  std::function<Value(Component*, std::size_t)> getAt;
  std::function<bool(Component*, std::size_t, const Value&)> setAt;
  // Reference fields (single or arrays): every target, and re-pointing one (used by copies).
  std::function<std::vector<Object*>(Component*)> refTargets;
  std::function<void(Component*, std::size_t, Object*)> setRefTarget;
  // Whether a reference field (or each element of an array of them) can point at that object.
  std::function<bool(const Object*)> acceptsRef;
  // Handlers and operations.
  std::function<void(Component&, const Value&)> call;

  // A field holding a plain data record (bound with BindRecord), or an array of them: the record's
  // type and the address of the record (element i of an array; null past its end).
  std::type_index recordType = typeid(void);
  std::function<void*(Component*, std::size_t)> recordAt;
  // The members of a record class are reached at the record's address instead of a component:
  // the same accessors, taking that address.
  std::function<Value(const void*)> getIn;
  std::function<bool(void*, const Value&)> setIn;
  std::function<std::size_t(const void*)> sizeIn;
  std::function<Value(const void*, std::size_t)> getAtIn;
  std::function<bool(void*, std::size_t, const Value&)> setAtIn;
  std::function<void*(void*, std::size_t)> recordIn;
  // Scene data. The engine's value records (Vector2, Vector3, Vector4, Color, Quaternion: type names
  // as listed) read and write as their numbers in order (x y z w; r g b a), and so do arrays of them.
  std::function<std::vector<float>(Component*)> getNumbers;
  std::function<bool(Component*, const std::vector<float>&)> setNumbers;
  std::function<std::vector<float>(Component*, std::size_t)> getNumbersAt;
  std::function<bool(Component*, std::size_t, const std::vector<float>&)> setNumbersAt;
  // Growable arrays (std::vector) only; a fixed array keeps its size.
  std::function<void(Component*, std::size_t)> resize;
};

struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::vector<MemberInfo> members;
  bool record = false;  // a plain data record, not a component: its members take the record's address
  // Adds a component of this class to an object (a scene file names classes); null for a class that
  // cannot be made alone (Transform, abstract bases).
  std::function<Component*(GameObject&)> add;
  // A fresh instance on no object, for reading the class's defaults (null where `add` is).
  std::function<std::unique_ptr<Component>()> make;

  [[nodiscard]] const MemberInfo* Find(std::string_view member) const;
};

// A kind of shared asset a scene field may point at (an audio clip by its name), so that scene files
// name assets the way they name objects.
struct AssetKind {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::string(const Object&)> nameOf;
  std::function<Object*(std::string_view)> get;  // the run's asset of that name (made as needed), or null
};

class Reflection {
 public:
  [[nodiscard]] static const ClassInfo* Find(std::string_view className);
  [[nodiscard]] static const ClassInfo* Find(std::type_index type);
  [[nodiscard]] static std::vector<const ClassInfo*> All();  // sorted by name
  [[nodiscard]] static std::string ClassName(const Component& component);
  static ClassInfo& Register(std::string name, std::type_index type);

  // Reaching a component through its bindings alone, so a caller needs no header of the class. A
  // missing or destroyed component, class or member does nothing and reads as absent (std::monostate).
  [[nodiscard]] static const MemberInfo* MemberOf(const Component* target, std::string_view member);
  static bool Call(Component* target, std::string_view member, const Value& argument = {});
  [[nodiscard]] static Value Get(Component* target, std::string_view field);
  static bool Set(Component* target, std::string_view field, const Value& value);
  // The first live component of that bound class on the object.
  [[nodiscard]] static Component* FindComponent(const GameObject* object, std::string_view className);

  static void RegisterAsset(AssetKind kind);
  [[nodiscard]] static const AssetKind* FindAsset(std::string_view kindName);
  [[nodiscard]] static const AssetKind* FindAsset(std::type_index type);
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};
template <class T, std::size_t N>
struct IsVector<std::array<T, N>> : std::true_type {
  using Element = T;
};

template <class T>
std::string TypeName() {
  if constexpr (std::is_same_v<T, bool>)
    return "bool";
  else if constexpr (std::is_enum_v<T>)
    return "int";
  else if constexpr (std::is_integral_v<T>)
    return "int";
  else if constexpr (std::is_floating_point_v<T>)
    return "float";
  else if constexpr (std::is_same_v<T, std::string>)
    return "string";
  else if constexpr (IsRef<T>::value)
    return "ref";
  else if constexpr (IsVector<T>::value)
    return TypeName<typename IsVector<T>::Element>() + "[]";
  else if constexpr (std::is_same_v<T, Vector3>)
    return "Vector3";
  else if constexpr (std::is_same_v<T, Vector2>)
    return "Vector2";
  else if constexpr (std::is_same_v<T, Vector4>)
    return "Vector4";
  else if constexpr (std::is_same_v<T, Color>)
    return "Color";
  else if constexpr (std::is_same_v<T, Quaternion>)
    return "Quaternion";
  else if constexpr (std::is_same_v<T, Value>)
    return "value";
  else
    return "record";  // a plain data record, reached member by member (BindRecord)
}

// A record type that a field may hold: a class type with none of the value types' meanings.
template <class T>
inline constexpr bool kIsRecord =
    std::is_class_v<T> && !std::is_same_v<T, std::string> && !IsRef<T>::value && !IsVector<T>::value &&
    !std::is_same_v<T, Vector3> && !std::is_same_v<T, Vector2> && !std::is_same_v<T, Vector4> &&
    !std::is_same_v<T, Color> && !std::is_same_v<T, Quaternion> && !std::is_same_v<T, Value>;

template <class T>
Value ToValue(const T& v) {
  if constexpr (std::is_same_v<T, bool>)
    return v;
  else if constexpr (std::is_enum_v<T>)
    return static_cast<int>(v);
  else if constexpr (std::is_integral_v<T>)
    return static_cast<int>(v);
  else if constexpr (std::is_floating_point_v<T>)
    return static_cast<float>(v);
  else if constexpr (std::is_same_v<T, std::string>)
    return v;
  else if constexpr (IsRef<T>::value)
    return static_cast<Object*>(v.Get());
  else if constexpr (std::is_same_v<T, Vector3> || std::is_same_v<T, Vector2>)
    return v;
  else if constexpr (std::is_same_v<T, Value>)
    return v;
  else
    return std::monostate{};
}

template <class T>
bool FromValue(const Value& in, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (auto* b = std::get_if<bool>(&in)) return out = *b, true;
    if (auto* i = std::get_if<int>(&in)) return out = *i != 0, true;
    return false;
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    if (auto* i = std::get_if<int>(&in)) return out = static_cast<T>(*i), true;
    return false;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (auto* f = std::get_if<float>(&in)) return out = static_cast<T>(*f), true;
    if (auto* i = std::get_if<int>(&in)) return out = static_cast<T>(*i), true;
    return false;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (auto* s = std::get_if<std::string>(&in)) return out = *s, true;
    return false;
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    if (std::holds_alternative<std::monostate>(in)) return out = T{}, true;
    if (auto* o = std::get_if<Object*>(&in)) {
      if (*o == nullptr) return out = T{}, true;
      if (auto* t = dynamic_cast<Target*>(*o)) return out = T(t), true;
      // An object named where its placement is wanted (a script's object name) stands for it.
      if constexpr (std::is_same_v<Target, Transform>)
        if (auto* g = dynamic_cast<GameObject*>(*o)) return out = T(&g->transform()), true;
    }
    return false;
  } else if constexpr (std::is_same_v<T, Vector3> || std::is_same_v<T, Vector2>) {
    if (auto* v = std::get_if<T>(&in)) return out = *v, true;
    return false;
  } else if constexpr (std::is_same_v<T, Value>) {
    return out = in, true;
  } else {
    return false;
  }
}

// Element i of an array field as a Value (a bit of std::vector<bool> too).
template <class V>
Value ElementValue(const V& vec, std::size_t i) {
  using E = typename IsVector<V>::Element;
  if (i >= vec.size()) return std::monostate{};
  if constexpr (std::is_same_v<E, bool>)
    return static_cast<bool>(vec[i]);
  else
    return ToValue<E>(vec[i]);
}
template <class V>
bool SetElement(V& vec, std::size_t i, const Value& v) {
  using E = typename IsVector<V>::Element;
  if (i >= vec.size()) return false;
  E element{};
  if (!FromValue(v, element)) return false;
  vec[i] = std::move(element);
  return true;
}
// The address of a record field (index ignored) or of element i of an array of records.
template <class F>
void* RecordAddress(F& field, std::size_t i) {
  if constexpr (IsVector<F>::value) {
    if constexpr (kIsRecord<typename IsVector<F>::Element>)
      return i < field.size() ? &field[i] : nullptr;
    else
      return nullptr;
  } else if constexpr (kIsRecord<F>) {
    return &field;
  } else {
    return nullptr;
  }
}
template <class F>
std::type_index RecordType() {
  if constexpr (IsVector<F>::value) {
    if constexpr (kIsRecord<typename IsVector<F>::Element>)
      return typeid(typename IsVector<F>::Element);
    else
      return typeid(void);
  } else if constexpr (kIsRecord<F>) {
    return typeid(F);
  } else {
    return typeid(void);
  }
}

// How many numbers a value record is written as (0: not one).
template <class T>
constexpr std::size_t NumberCount() {
  if constexpr (std::is_same_v<T, Vector2>)
    return 2;
  else if constexpr (std::is_same_v<T, Vector3>)
    return 3;
  else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>)
    return 4;
  else
    return 0;
}

template <class T>
std::vector<float> ToNumbers(const T& v) {
  if constexpr (std::is_same_v<T, Color>)
    return {v.r, v.g, v.b, v.a};
  else if constexpr (std::is_same_v<T, Quaternion>)
    return {v.x, v.y, v.z, v.w};
  else {
    std::vector<float> out(NumberCount<T>());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = v[static_cast<typename T::length_type>(i)];
    return out;
  }
}

template <class T>
bool FromNumbers(const std::vector<float>& in, T& out) {
  if (in.size() != NumberCount<T>()) return false;
  if constexpr (std::is_same_v<T, Color>)
    out = Color{in[0], in[1], in[2], in[3]};
  else if constexpr (std::is_same_v<T, Quaternion>)
    out = Quaternion(in[3], in[0], in[1], in[2]);
  else
    for (std::size_t i = 0; i < in.size(); ++i) out[static_cast<typename T::length_type>(i)] = in[i];
  return true;
}

template <class Target>
bool AcceptsRef(const Object* o) {
  if (!o || dynamic_cast<const Target*>(o)) return true;
  if constexpr (std::is_same_v<Target, Transform>) return dynamic_cast<const GameObject*>(o) != nullptr;
  return false;
}

template <class T>
Object* RefTarget(const T& ref) {
  return static_cast<Object*>(ref.Get());
}
}  // namespace detail

// Binds a component class's handlers, operations and fields by name, in the class's own .cpp:
//   static const bool bound = engine::Bind<CountDown>("CountDown")
//       .Operation("startTimer", &CountDown::startTimer)
//       .Field("minutes", &CountDown::minutes)
//       .Static("timeLeft", [] { return &CountDown::timeLeft; });
template <class T>
class Bind {
 public:
  explicit Bind(std::string className) : info(&Reflection::Register(std::move(className), typeid(T))) {
    if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform> &&
                  !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info->add = [](GameObject& g) -> Component* { return &g.AddComponent<T>(); };
      info->make = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
  }

  template <class R, class C, class... A>
  requires std::is_base_of_v<C, T> Bind& Handler(std::string name, R (C::*fn)(A...)) {
    AddCall(std::move(name), MemberKind::Handler, fn);
    return *this;
  }
  template <class R, class C, class... A>
  requires std::is_base_of_v<C, T> Bind& Operation(std::string name, R (C::*fn)(A...)) {
    AddCall(std::move(name), MemberKind::Operation, fn);
    return *this;
  }

  template <class F, class C>
  requires std::is_base_of_v<C, T> Bind& Field(std::string name, F C::*field) {
    MemberInfo m;
    m.name = std::move(name);
    m.kind = MemberKind::Field;
    m.type = detail::TypeName<F>();
    // Arrays are read element by element (size/getAt below), not as one value.
    if constexpr (!detail::IsVector<F>::value) {
      m.get = [field](Component* c) -> Value { return detail::ToValue(static_cast<T*>(c)->*field); };
      m.set = [field](Component* c, const Value& v) -> bool {
        return detail::FromValue(v, static_cast<T*>(c)->*field);
      };
    } else {
      m.get = [](Component*) -> Value { return std::monostate{}; };
      m.set = [](Component*, const Value&) -> bool { return false; };
    }
    if constexpr (detail::NumberCount<F>() > 0) {
      m.getNumbers = [field](Component* c) { return detail::ToNumbers(static_cast<T*>(c)->*field); };
      m.setNumbers = [field](Component* c, const std::vector<float>& v) {
        return detail::FromNumbers(v, static_cast<T*>(c)->*field);
      };
    }
    if constexpr (detail::IsVector<F>::value) {
      using E = typename detail::IsVector<F>::Element;
      m.size = [field](Component* c) { return (static_cast<T*>(c)->*field).size(); };
      if constexpr (requires(F & f) { f.resize(std::size_t{}); })
        m.resize = [field](Component* c, std::size_t n) { (static_cast<T*>(c)->*field).resize(n); };
      if constexpr (detail::NumberCount<E>() > 0) {
        m.getNumbersAt = [field](Component* c, std::size_t i) {
          auto& vec = static_cast<T*>(c)->*field;
          return i < vec.size() ? detail::ToNumbers(vec[i]) : std::vector<float>{};
        };
        m.setNumbersAt = [field](Component* c, std::size_t i, const std::vector<float>& v) {
          auto& vec = static_cast<T*>(c)->*field;
          return i < vec.size() && detail::FromNumbers(v, vec[i]);
        };
      }
      m.getAt = [field](Component* c, std::size_t i) -> Value {
        return detail::ElementValue(static_cast<T*>(c)->*field, i);
      };
      m.setAt = [field](Component* c, std::size_t i, const Value& v) -> bool {
        return detail::SetElement(static_cast<T*>(c)->*field, i, v);
      };
      if constexpr (detail::IsRef<E>::value) {
        m.acceptsRef = [](const Object* o) {
          return detail::AcceptsRef<typename detail::IsRef<E>::Target>(o);
        };
        m.refTargets = [field](Component* c) {
          std::vector<Object*> out;
          for (const auto& r : static_cast<T*>(c)->*field) out.push_back(detail::RefTarget(r));
          return out;
        };
        m.setRefTarget = [field](Component* c, std::size_t i, Object* o) {
          auto& vec = static_cast<T*>(c)->*field;
          if (i < vec.size()) detail::FromValue(Value(o), vec[i]);
        };
      }
    } else if constexpr (detail::IsRef<F>::value) {
      m.acceptsRef = [](const Object* o) { return detail::AcceptsRef<typename detail::IsRef<F>::Target>(o); };
      m.refTargets = [field](Component* c) {
        return std::vector<Object*>{detail::RefTarget(static_cast<T*>(c)->*field)};
      };
      m.setRefTarget = [field](Component* c, std::size_t, Object* o) {
        detail::FromValue(Value(o), static_cast<T*>(c)->*field);
      };
    }
    m.recordType = detail::RecordType<F>();
    if (m.recordType != typeid(void))
      m.recordAt = [field](Component* c, std::size_t i) {
        return detail::RecordAddress(static_cast<T*>(c)->*field, i);
      };
    info->members.push_back(std::move(m));
    return *this;
  }

  // A field reached through accessors (a value with a setter that tracks changes, or one kept on the
  // object rather than the component): get(const T&) returns the value, set(T&, value) stores it.
  template <class Getter, class Setter>
  Bind& Property(std::string name, Getter getter, Setter setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
    MemberInfo m;
    m.name = std::move(name);
    m.kind = MemberKind::Field;
    m.type = detail::TypeName<V>();
    m.get = [getter](Component* c) -> Value { return detail::ToValue<V>(getter(*static_cast<const T*>(c))); };
    m.set = [setter](Component* c, const Value& v) -> bool {
      V value{};
      if (!detail::FromValue(v, value)) return false;
      setter(*static_cast<T*>(c), value);
      return true;
    };
    if constexpr (detail::NumberCount<V>() > 0) {
      m.getNumbers = [getter](Component* c) {
        return detail::ToNumbers<V>(getter(*static_cast<const T*>(c)));
      };
      m.setNumbers = [setter](Component* c, const std::vector<float>& v) {
        V value{};
        if (!detail::FromNumbers(v, value)) return false;
        setter(*static_cast<T*>(c), value);
        return true;
      };
    }
    info->members.push_back(std::move(m));
    return *this;
  }

  // A run-wide static, reached through an accessor so each thread sees its own value.
  template <class Accessor>
  Bind& Static(std::string name, Accessor accessor) {
    using S = std::remove_pointer_t<decltype(accessor())>;
    using V = std::remove_cvref_t<decltype(std::declval<S&>().Get())>;
    MemberInfo m;
    m.name = std::move(name);
    m.kind = MemberKind::Static;
    m.type = detail::TypeName<V>();
    m.get = [accessor](Component*) -> Value { return detail::ToValue(accessor()->Get()); };
    m.set = [accessor](Component*, const Value& v) -> bool {
      return detail::FromValue(v, accessor()->Get());
    };
    info->members.push_back(std::move(m));
    return *this;
  }

  operator bool() const {
    return true;
  }  // NOLINT(google-explicit-constructor): `static const bool bound = Bind…`

 private:
  template <class R, class C, class... A>
  void AddCall(std::string name, MemberKind kind, R (C::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "handlers take at most one argument");
    MemberInfo m;
    m.name = std::move(name);
    m.kind = kind;
    if constexpr (sizeof...(A) == 0) {
      m.type = "void";
      m.call = [fn](Component& c, const Value&) {
        if constexpr (std::is_void_v<R>)
          (static_cast<T&>(c).*fn)();
        else
          Finish(c, (static_cast<T&>(c).*fn)());
      };
    } else {
      using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
      m.type = detail::TypeName<Arg>();
      m.call = [fn](Component& c, const Value& v) {
        Arg arg{};
        detail::FromValue(v, arg);
        if constexpr (std::is_void_v<R>)
          (static_cast<T&>(c).*fn)(arg);
        else
          Finish(c, (static_cast<T&>(c).*fn)(arg));
      };
    }
    info->members.push_back(std::move(m));
  }

  // A bound call that returns a routine starts it on the component, as a button would.
  template <class V>
  static void Finish(Component& c, V&& result) {
    if constexpr (std::is_same_v<std::remove_cvref_t<V>, Routine>) c.StartCoroutine(std::forward<V>(result));
  }

  ClassInfo* info;
};

// Binds a plain data record's fields by name, so that a component field holding the record (or an
// array of them) is reached member by member: `GameOverScrn.missions[3].clear1`.
//   static const bool bound = engine::BindRecord<OnHit>("OnHit").Field("fadeSpeed", &OnHit::fadeSpeed);
template <class R>
class BindRecord {
 public:
  explicit BindRecord(std::string className) : info(&Reflection::Register(std::move(className), typeid(R))) {
    info->record = true;
  }

  template <class F, class C>
  requires std::is_base_of_v<C, R> BindRecord& Field(std::string name, F C::*field) {
    MemberInfo m;
    m.name = std::move(name);
    m.kind = MemberKind::Field;
    m.type = detail::TypeName<F>();
    auto of = [field](const void* r) -> const F& { return static_cast<const R*>(r)->*field; };
    auto ofMut = [field](void* r) -> F& { return static_cast<R*>(r)->*field; };
    if constexpr (detail::IsVector<F>::value) {
      m.sizeIn = [of](const void* r) { return of(r).size(); };
      m.getAtIn = [of](const void* r, std::size_t i) { return detail::ElementValue(of(r), i); };
      m.setAtIn = [ofMut](void* r, std::size_t i, const Value& v) {
        return detail::SetElement(ofMut(r), i, v);
      };
    } else {
      m.getIn = [of](const void* r) { return detail::ToValue(of(r)); };
      m.setIn = [ofMut](void* r, const Value& v) { return detail::FromValue(v, ofMut(r)); };
    }
    m.recordType = detail::RecordType<F>();
    if (m.recordType != typeid(void))
      m.recordIn = [ofMut](void* r, std::size_t i) { return detail::RecordAddress(ofMut(r), i); };
    info->members.push_back(std::move(m));
    return *this;
  }

  operator bool() const { return true; }  // NOLINT(google-explicit-constructor)

 private:
  ClassInfo* info;
};

}  // namespace platform::engine
