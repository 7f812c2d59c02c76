#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"

namespace platform::engine {

// A weak handle to an engine object: reads as null once the target is destroyed, so a field
// that refers to another object never dangles.
template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) : ptr(target), life(target ? target->Life() : nullptr) {}  // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

  [[nodiscard]] T* Get() const noexcept { return (life && life->alive) ? ptr : nullptr; }
  T* operator->() const noexcept { return Get(); }
  T& operator*() const noexcept { return *Get(); }
  explicit operator bool() const noexcept { return Get() != nullptr; }

  template <class U>
  bool operator==(const Ref<U>& other) const noexcept {
    return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
  }
  bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }
  bool operator==(const T* other) const noexcept { return Get() == other; }

  void Reset() noexcept {
    ptr = nullptr;
    life.reset();
  }

 private:
  T* ptr = nullptr;
  std::shared_ptr<LifeToken> life;
};

}  // namespace platform::engine
