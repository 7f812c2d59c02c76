#pragma once
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace platform::engine {

// The single-instance accessor: on first use, finds the component in the loaded scene (keeping
// the first when there are several), else adopts an object named after the class or creates
// one, and keeps that object across scene loads. Later uses return the stored instance until
// it is destroyed.
template <class T>
class Singleton {
 public:
  [[nodiscard]] static T* Instance() {
    if (T* existing = instance.Get().Get()) return existing;
    const std::string name = ClassNameOf();
    std::vector<T*> found = FindObjectsOfType<T>();
    T* chosen = nullptr;
    if (found.size() > 1) {
      Log::Info("More than 1!");
      chosen = found.front();
    } else if (found.size() == 1) {
      Log::Info("Already exist: " + name);
      chosen = found.front();
    } else {
      GameObject* object = GameObject::Find(name);
      if (!object) object = &GameObject::Create(name);
      chosen = &object->AddComponent<T>();
      Log::Info("Add New Singleton " + name + " in Game!");
      DontDestroyOnLoad(*object);
    }
    instance = Ref<T>(chosen);
    return chosen;
  }

  [[nodiscard]] static bool HasInstance() { return static_cast<bool>(instance.Get()); }

 private:
  static std::string ClassNameOf() {
    if (const ClassInfo* info = Reflection::Find(typeid(T))) return info->name;
    return typeid(T).name();
  }
  static inline thread_local RunStatic<Ref<T>> instance{};
};

}  // namespace platform::engine
