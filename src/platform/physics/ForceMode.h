#pragma once

namespace platform::physics {

// How AddForce and AddTorque read their vector.
enum class ForceMode {
  Force,          // continuous, in newtons: applied over the next step, mass matters
  Acceleration,   // continuous, mass ignored
  Impulse,        // instant, in newton-seconds: mass matters
  VelocityChange  // instant, mass ignored
};

}  // namespace platform::physics
