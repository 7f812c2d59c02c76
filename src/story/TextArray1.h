#pragma once
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace gz {

// Types, once and letter by letter, whatever the UI text of its own object already reads.
class TextArray1 final : public platform::engine::Component {
 public:
  static constexpr float kFirstTick = 0.1f;

  float letterPause = 0.1f;  // -1 once started: one letter every second frame
  std::string message;
  platform::engine::Ref<platform::ui::Text> textComp;

  void Start() override;
  void t1();
  platform::engine::Routine TypeText();
};

}  // namespace gz
