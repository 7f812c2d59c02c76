#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/Command.h"

namespace gz::app::script {

struct ScriptError {
  int line = 0;
  std::string reason;
};

struct ParsedScript {
  std::vector<Command> commands;
  std::optional<ScriptError> error;  // the first line that cannot be run
};

// Reads a whole script. Every command, its arguments and the classes and members it names are
// checked here, so a script that cannot be run fails before it starts.
[[nodiscard]] ParsedScript ParseScript(std::string_view text);

}  // namespace gz::app::script
