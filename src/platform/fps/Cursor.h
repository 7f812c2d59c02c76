#pragma once
#include "platform/engine/RunStatic.h"

namespace platform::fps {

// The system mouse cursor over the game; the window build shows or hides it from this flag.
class Cursor {
 public:
  static inline thread_local engine::RunStatic<bool> visible{true};
};

}  // namespace platform::fps
