#pragma once
#include <memory>

namespace platform::engine {

// Shared by an object and every Ref to it: cleared when the engine destroys the object, so
// handles read as null afterwards even though they never own it.
struct LifeToken {
  bool alive = true;
};

// Base of everything the engine owns and Refs can point at (game objects and components).
class Object {
 public:
  Object() : life(std::make_shared<LifeToken>()) {}
  // A copy is a new object with its own life.
  Object(const Object&) : life(std::make_shared<LifeToken>()) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life->alive = false; }

  [[nodiscard]] const std::shared_ptr<LifeToken>& Life() const noexcept { return life; }
  [[nodiscard]] bool IsAlive() const noexcept { return life->alive; }

 protected:
  void MarkDestroyed() noexcept { life->alive = false; }

 private:
  friend class Engine;
  std::shared_ptr<LifeToken> life;
};

}  // namespace platform::engine
