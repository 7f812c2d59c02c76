/*
 * Resolves a dotted member path from a script to a concrete place in the running game, then reads
 * or writes it through the reflection tables and turns values into text. Locate does the walking
 * for both directions: it picks the starting instance, steps through nested records and leaves
 * either a usable place or a reason. ReadMember and WriteMember check that reason before touching
 * the place, and ReadRef builds on ReadMember. Failures travel as message strings, where an empty
 * string means success.
 */
#include "app/script/Members.h"

#include <fmt/format.h>

#include "app/script/LiveInstance.h"
#include "app/script/NumberText.h"
#include "app/script/Tokenizer.h"
#include "platform/media/Assets.h"

namespace gz::app::script {
namespace engine = platform::engine;

namespace {
// Where a path's last member lives: on a component (none for a static) or inside a record.
struct Place {
  const engine::MemberInfo* m = nullptr;
  engine::Component* c = nullptr;
  void* record = nullptr;
  // Once this is set, m may be null, so callers must test it before using any method below.
  std::string missing;

  // A non-null record selects the "In" accessors, which take the record's address; otherwise the
  // plain ones take c, null for a static. The methods below choose the same way, and an absent
  // accessor gives an empty value, size 0 or false.
  [[nodiscard]] bool IsArray() const { return record ? bool(m->sizeIn) : bool(m->size); }
  [[nodiscard]] std::size_t Size() const {
    if (record) return m->sizeIn ? m->sizeIn(record) : 0;
    return m->size ? m->size(c) : 0;
  }
  [[nodiscard]] engine::Value Get() const {
    if (record) return m->getIn ? m->getIn(record) : engine::Value{};
    return m->get ? m->get(c) : engine::Value{};
  }
  [[nodiscard]] engine::Value GetAt(std::size_t i) const {
    if (record) return m->getAtIn ? m->getAtIn(record, i) : engine::Value{};
    return m->getAt ? m->getAt(c, i) : engine::Value{};
  }
  [[nodiscard]] bool Set(const engine::Value& v) const {
    if (record) return m->setIn && m->setIn(record, v);
    return m->set && m->set(c, v);
  }
  [[nodiscard]] bool SetAt(std::size_t i, const engine::Value& v) const {
    if (record) return m->setAtIn && m->setAtIn(record, i, v);
    return m->setAt && m->setAt(c, i, v);
  }
};

// The live instance the path starts on (the one press would use, for a write), then each record
// field of `via` in turn.
Place Locate(const MemberPath& path, bool forWrite) {
  Place p;
  const engine::ClassInfo* info = engine::Reflection::Find(path.className);
  const std::string& first = path.via.empty() ? path.member : path.via.front().member;
  // A path cannot start on a record class: a record is reached only through a member that holds
  // it.
  p.m = info && !info->record ? info->Find(first) : nullptr;
  if (!p.m) return p.missing = fmt::format("{} cannot be {}", path.Text(), forWrite ? "written" : "read"), p;
  if (p.m->kind != engine::MemberKind::Static) {
    // The two lookups differ for inactive objects: a field on a hidden panel may be readable while
    // a write to it reports no live instance.
    p.c = forWrite ? LiveInstance::ForCall(*info) : LiveInstance::ForRead(*info);
    if (!p.c)
      return p.missing = forWrite ? fmt::format("no live {} to set {} on", path.className, path.member)
                                  : fmt::format("no live {}", path.className),
             p;
  }
  std::string at = path.className;
  for (std::size_t i = 0; i < path.via.size(); ++i) {
    const PathStep& step = path.via[i];
    at += "." + step.member;
    // A step without an index asks for element 0, so a single record and an array's first element
    // are fetched alike.
    const std::size_t index = step.index.value_or(0);
    void* next = nullptr;
    if (p.record)
      next = p.m->recordIn ? p.m->recordIn(p.record, index) : nullptr;
    else
      next = p.m->recordAt ? p.m->recordAt(p.c, index) : nullptr;
    // p still describes the member being stepped through, so Size() here counts that member's own
    // elements.
    if (!next) {
      if (step.index) return p.missing = fmt::format("{} has {} elements", at, p.Size()), p;
      return p.missing = fmt::format("{} holds no record", at), p;
    }
    if (step.index) at += fmt::format("[{}]", index);
    const engine::ClassInfo* record = engine::Reflection::Find(p.m->recordType);
    // With via {b, c} and member d, the first pass looks up c in the record type of b, and the
    // second looks up d in that of c.
    const std::string& name = i + 1 < path.via.size() ? path.via[i + 1].member : path.member;
    p.m = record ? record->Find(name) : nullptr;
    // Replaced only after the old record and m have fetched next; m and record must always move on
    // together, as m's accessors expect its own record type.
    p.record = next;
    if (!p.m) return p.missing = fmt::format("{} has no member {}", at, name), p;
  }
  return p;
}

// Drops only the last index, since the message is about the whole array; indexes on earlier steps
// stay.
std::string ArrayPart(const MemberPath& path) {
  MemberPath whole = path;
  whole.index.reset();
  return whole.Text();
}
}  // namespace

MemberRead ReadMember(const MemberPath& path) {
  const Place p = Locate(path, false);
  if (!p.missing.empty()) return {{}, p.missing};
  if (!path.index) {
    if (p.IsArray()) {
      MemberRead whole{{}, fmt::format("an array of {}", p.Size())};
      for (std::size_t i = 0; i < p.Size(); ++i) whole.elements.push_back(p.GetAt(i));
      whole.array = true;
      return whole;
    }
    return {p.Get(), {}};
  }
  const std::size_t n = p.Size();
  // A member without a size accessor counts as 0 elements, so indexing a plain field ends here
  // too.
  if (*path.index >= n) return {{}, fmt::format("{} has {} elements", ArrayPart(path), n)};
  return {p.GetAt(*path.index), {}};
}

engine::Object* ReadRef(const MemberPath& path, std::string& missing) {
  MemberRead r = ReadMember(path);
  // A whole array also carries text in missing, so naming one without an index is refused here
  // with its size as the reason.
  if (!r.missing.empty()) {
    missing = r.missing;
    return nullptr;
  }
  auto* object = std::get_if<engine::Object*>(&r.value);
  // A value of another kind and a null reference give the same message.
  if (!object || !*object) {
    missing = fmt::format("{} refers to no object", path.Text());
    return nullptr;
  }
  return *object;
}

std::string WriteMember(const MemberPath& path, const engine::Value& value) {
  // As press does: a designer's value goes to the instance the game would use.
  const Place p = Locate(path, true);
  if (!p.missing.empty()) return p.missing;
  if (path.index) {
    const std::size_t n = p.Size();
    // Checked before SetAt so that a bad index gets its own message; a false from the setter then
    // reads as not writable.
    if (*path.index >= n) return fmt::format("{} has {} elements", ArrayPart(path), n);
    if (!p.SetAt(*path.index, value)) return fmt::format("{} cannot be written", path.Text());
    return {};
  }
  if (!p.Set(value)) return fmt::format("{} cannot be written", path.Text());
  return {};
}

engine::Value ToEngineValue(const std::optional<Literal>& lit) {
  if (!lit) return std::monostate{};
  if (auto* i = std::get_if<int>(&*lit)) return *i;
  // Engine values hold float, so a script's double is narrowed here.
  if (auto* d = std::get_if<double>(&*lit)) return static_cast<float>(*d);
  if (auto* b = std::get_if<bool>(&*lit)) return *b;
  // std::get throws on any other alternative, so a kind added to Literal needs its own test above.
  return std::get<std::string>(*lit);
}

engine::Value CommandValue(const Command& c) {
  if (c.value) return ToEngineValue(c.value);
  const auto& n = c.numbers;
  if (n.size() == 3)
    return engine::Vector3(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
  if (n.size() == 2) return engine::Vector2(static_cast<float>(n[0]), static_cast<float>(n[1]));
  // Any other count, such as a single number without a literal, gives the empty value.
  return std::monostate{};
}

std::string ObjectText(engine::Object* object) {
  if (!object) return "none";
  if (auto* g = dynamic_cast<engine::GameObject*>(object)) return g->name;
  // Tested ahead of Component, so a transform gets this wording even where it would also match the
  // more general cast.
  if (auto* t = dynamic_cast<engine::Transform*>(object)) return "the transform of " + t->gameObject().name;
  if (auto* c = dynamic_cast<engine::Component*>(object))
    return fmt::format("{} on {}", engine::Reflection::ClassName(*c), c->gameObject().name);
  if (auto* clip = dynamic_cast<platform::media::AudioClip*>(object)) return "clip " + clip->name;
  if (auto* m = dynamic_cast<platform::media::Material*>(object)) return "material " + m->name;
  return "object";
}

std::string ValueText(const engine::Value& v) {
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) return FloatText(*f);
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* s = std::get_if<std::string>(&v)) return Quote(*s);
  if (auto* o = std::get_if<engine::Object*>(&v)) return ObjectText(*o);
  if (auto* v3 = std::get_if<engine::Vector3>(&v))
    return fmt::format("{} {} {}", FloatText(v3->x), FloatText(v3->y), FloatText(v3->z));
  if (auto* v2 = std::get_if<engine::Vector2>(&v))
    return fmt::format("{} {}", FloatText(v2->x), FloatText(v2->y));
  // The empty value prints as "nothing", while a null object reference prints as "none".
  return "nothing";
}

// Null, clips and materials belong to no game object and give null, which ComponentOf relies on to
// stop.
engine::GameObject* ObjectOf(engine::Object* target) {
  if (auto* g = dynamic_cast<engine::GameObject*>(target)) return g;
  if (auto* c = dynamic_cast<engine::Component*>(target)) return &c->gameObject();
  return nullptr;
}

}  // namespace gz::app::script
