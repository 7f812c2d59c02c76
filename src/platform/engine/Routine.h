#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform::engine {

enum class WaitKind : std::uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame };

// A timed routine: a coroutine that the engine resumes on later frames. Write it as a method
// returning Routine and suspend with co_await WaitForSeconds{2}, WaitForSecondsRealtime{3},
// NextFrame{} or EndOfFrame{}. Hand it to Component::StartCoroutine, which runs it at once up
// to its first suspension; the engine owns the coroutine frame from then on.
class Routine {
 public:
  struct promise_type {
    // What the last suspension waits for; the engine reads it when the routine suspends and
    // stamps the frame and the due time itself, so an await costs two stores.
    WaitKind wait = WaitKind::None;
    float seconds = 0.0f;  // game or real seconds, by wait kind

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle) handle.destroy();
      handle = std::exchange(other.handle, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle) handle.destroy();  // never started: still suspended at its start
  }

  [[nodiscard]] Handle Release() noexcept { return std::exchange(handle, nullptr); }
  [[nodiscard]] bool Valid() const noexcept { return static_cast<bool>(handle); }

 private:
  Handle handle;
};

// Waits in game time: stands still while the time scale is 0.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::GameSeconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Waits in real time, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::RealSeconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

// Resumes after the frame's late updates (and picture), before destroys and the store commit.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
  void await_resume() const noexcept {}
};

// Identifies a started routine for StopCoroutine.
struct Coroutine {
  std::uint64_t id = 0;
  explicit operator bool() const noexcept { return id != 0; }
};

}  // namespace platform::engine
