#pragma once
#include "platform/engine/Reflection.h"

namespace gz::app::script {

// The component a scenario means by a class name.
class LiveInstance {
 public:
  // For press and call: the single-instance accessor's (made and started on first use, as the
  // game does), else the registered m_Instance, else the first active one; null if none.
  [[nodiscard]] static platform::engine::Component* ForCall(const platform::engine::ClassInfo& info);
  // For reads: the same, but making none apart from the accessor's, and falling back to an
  // inactive one.
  [[nodiscard]] static platform::engine::Component* ForRead(const platform::engine::ClassInfo& info);
};

}  // namespace gz::app::script
