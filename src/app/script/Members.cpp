#include "app/script/Members.h"

#include <fmt/format.h>

#include "app/script/LiveInstance.h"
#include "app/script/NumberText.h"
#include "app/script/Tokenizer.h"
#include "platform/media/Assets.h"

namespace gz::app::script {
namespace engine = platform::engine;

MemberRead ReadMember(const MemberPath& path) {
  const engine::ClassInfo* info = engine::Reflection::Find(path.className);
  const engine::MemberInfo* m = info ? info->Find(path.member) : nullptr;
  if (!m || !m->get) return {{}, fmt::format("{} cannot be read", path.Text())};
  engine::Component* c = nullptr;
  if (m->kind != engine::MemberKind::Static) {
    c = LiveInstance::ForRead(*info);
    if (!c) return {{}, fmt::format("no live {}", path.className)};
  }
  if (!path.index) {
    if (m->size) return {{}, fmt::format("an array of {}", m->size(c))};
    return {m->get(c), {}};
  }
  const std::size_t n = m->size ? m->size(c) : 0;
  if (*path.index >= n) return {{}, fmt::format("{}.{} has {} elements", path.className, path.member, n)};
  return {m->getAt(c, *path.index), {}};
}

engine::Object* ReadRef(const MemberPath& path, std::string& missing) {
  MemberRead r = ReadMember(path);
  if (!r.missing.empty()) {
    missing = r.missing;
    return nullptr;
  }
  auto* object = std::get_if<engine::Object*>(&r.value);
  if (!object || !*object) {
    missing = fmt::format("{} refers to no object", path.Text());
    return nullptr;
  }
  return *object;
}

std::string WriteMember(const MemberPath& path, const engine::Value& value) {
  const engine::ClassInfo* info = engine::Reflection::Find(path.className);
  const engine::MemberInfo* m = info ? info->Find(path.member) : nullptr;
  if (!m) return fmt::format("{} cannot be written", path.Text());
  engine::Component* c = nullptr;
  if (m->kind != engine::MemberKind::Static) {
    // As press does: a designer's value goes to the instance the game would use.
    c = LiveInstance::ForCall(*info);
    if (!c) return fmt::format("no live {} to set {} on", path.className, path.member);
  }
  if (path.index) {
    const std::size_t n = m->size ? m->size(c) : 0;
    if (*path.index >= n) return fmt::format("{}.{} has {} elements", path.className, path.member, n);
    if (!m->setAt || !m->setAt(c, *path.index, value))
      return fmt::format("{} cannot be written", path.Text());
    return {};
  }
  if (!m->set || !m->set(c, value)) return fmt::format("{} cannot be written", path.Text());
  return {};
}

engine::Value ToEngineValue(const std::optional<Literal>& lit) {
  if (!lit) return std::monostate{};
  if (auto* i = std::get_if<int>(&*lit)) return *i;
  if (auto* d = std::get_if<double>(&*lit)) return static_cast<float>(*d);
  if (auto* b = std::get_if<bool>(&*lit)) return *b;
  return std::get<std::string>(*lit);
}

std::string ObjectText(engine::Object* object) {
  if (!object) return "none";
  if (auto* g = dynamic_cast<engine::GameObject*>(object)) return g->name;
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
  return "nothing";
}

engine::GameObject* ObjectOf(engine::Object* target) {
  if (auto* g = dynamic_cast<engine::GameObject*>(target)) return g;
  if (auto* c = dynamic_cast<engine::Component*>(target)) return &c->gameObject();
  return nullptr;
}

}  // namespace gz::app::script
