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

// A line that holds only a comment: transcripts show it where it stands.
struct Note {
  int line = 0;
  std::string text;  // without the leading '#'
};

struct ParsedScript {
  std::vector<Command> commands;
  std::vector<Note> notes;
  std::optional<ScriptError> error;  // the first line that cannot be run
};

// The first line of a recorded session and its last. A script that starts with the one must end
// with the other: without it the recording was cut off (the window killed while it was written).
inline constexpr std::string_view kRecordingHeader = "# greyzone recording";
inline constexpr std::string_view kRecordingTrailer = "# end of the recording";

// Reads a whole script. Every command, its arguments and the classes and members it names are
// checked here, so a script that cannot be run fails before it starts.
[[nodiscard]] ParsedScript ParseScript(std::string_view text);

}  // namespace gz::app::script
