#pragma once
#include <utility>
#include <vector>

namespace platform::engine {

class RunStaticBase {
 public:
  RunStaticBase();
  virtual ~RunStaticBase();
  RunStaticBase(const RunStaticBase&) = delete;
  RunStaticBase& operator=(const RunStaticBase&) = delete;
  virtual void ResetToInitial() = 0;

  // Every live run-wide static of this thread goes back to its initial value (a new run).
  static void ResetAll();
};

// A static of the game that lives for the whole run and starts from its initial value in every
// new run (each new Engine). Declare as a thread-local static member, so simulations may run side
// by side on threads:
//   static inline thread_local engine::RunStatic<float> timeLeft{300.0f};
template <class T>
class RunStatic final : public RunStaticBase {
 public:
  RunStatic() : initial(), value() {}
  explicit RunStatic(T init) : initial(init), value(std::move(init)) {}

  void ResetToInitial() override { value = initial; }

  [[nodiscard]] T& Get() noexcept { return value; }
  [[nodiscard]] const T& Get() const noexcept { return value; }
  T& operator*() noexcept { return value; }
  T* operator->() noexcept { return &value; }
  operator const T&() const noexcept { return value; }  // NOLINT(google-explicit-constructor)

  RunStatic& operator=(const T& v) {
    value = v;
    return *this;
  }
  template <class U>
  RunStatic& operator+=(const U& v) {
    value += v;
    return *this;
  }
  template <class U>
  RunStatic& operator-=(const U& v) {
    value -= v;
    return *this;
  }
  RunStatic& operator++() {
    ++value;
    return *this;
  }
  RunStatic& operator--() {
    --value;
    return *this;
  }

 private:
  T initial;
  T value;
};

}  // namespace platform::engine
