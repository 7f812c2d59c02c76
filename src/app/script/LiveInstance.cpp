#include "app/script/LiveInstance.h"

#include <functional>
#include <map>
#include <string>

#include "ads/AdConfig.h"
#include "ads/AndroidPermissionMgr.h"
#include "platform/engine/Engine.h"

namespace gz::app::script {
namespace {
namespace engine = platform::engine;

// Classes reached through the single-instance accessor: their first use makes and starts them.
const std::map<std::string, std::function<engine::Component*()>, std::less<>>& Accessors() {
  static const std::map<std::string, std::function<engine::Component*()>, std::less<>> accessors = {
      {"AdConfig", [] { return static_cast<engine::Component*>(AdConfig::Instance()); }},
      {"AndroidPermissionMgr",
       [] { return static_cast<engine::Component*>(AndroidPermissionMgr::Instance()); }},
  };
  return accessors;
}

engine::Component* Registered(const engine::ClassInfo& info) {
  for (const char* name : {"m_Instance", "m_instance"}) {
    const engine::MemberInfo* m = info.Find(name);
    if (!m || m->kind != engine::MemberKind::Static || !m->get) continue;
    const engine::Value v = m->get(nullptr);
    if (auto* object = std::get_if<engine::Object*>(&v))
      if (auto* c = dynamic_cast<engine::Component*>(*object); c && c->IsAlive() && c->Type() == info.type)
        return c;
  }
  return nullptr;
}

engine::Component* FirstActive(const engine::ClassInfo& info, bool activeOnly = true) {
  for (const auto& object : engine::Engine::Current().Objects()) {
    if (!object->IsAlive() || (activeOnly && !object->activeInHierarchy())) continue;
    for (const auto& c : object->Components())
      if (c->IsAlive() && c->Type() == info.type) return c.get();
  }
  return nullptr;
}
}  // namespace

engine::Component* LiveInstance::ForCall(const engine::ClassInfo& info) {
  if (auto it = Accessors().find(info.name); it != Accessors().end()) return it->second();
  if (engine::Component* c = Registered(info)) return c;
  return FirstActive(info);
}

engine::Component* LiveInstance::ForRead(const engine::ClassInfo& info) {
  // Reading one counts as a use, as any other code's would.
  if (auto it = Accessors().find(info.name); it != Accessors().end()) return it->second();
  if (engine::Component* c = Registered(info)) return c;
  if (engine::Component* c = FirstActive(info)) return c;
  // A panel's controller stays readable while its panel is hidden (a chosen level hides the
  // level selection, whose fields a check still reads).
  return FirstActive(info, false);
}

}  // namespace gz::app::script
