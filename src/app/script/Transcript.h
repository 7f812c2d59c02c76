#pragma once
#include <cstddef>
#include <iosfwd>
#include <string_view>

#include "platform/engine/Engine.h"

namespace gz::app::script {

struct Command;
struct Note;

// The --verbose account of a run: each command as written, then what it made happen (scene
// changes, log lines, events, sounds) with the real time it happened at.
class Transcript {
 public:
  explicit Transcript(std::ostream& out) : out(out) {}

  void ShowNote(const Note& note);
  void ShowCommand(const Command& command);
  void Held(std::string_view detail);
  // Writes what happened since the last call.
  void Catch(platform::engine::Engine& engine);
  // `sounds clear` emptied the sound log.
  void SoundsCleared() { soundMark = 0; }
  // A new run of the game begins: its logs start from nothing.
  void Started(platform::engine::Engine& engine);

 private:
  std::ostream& out;
  std::size_t eventMark = 0;
  std::size_t logMark = 0;
  std::size_t soundMark = 0;
  int lastScene = -1;
};

}  // namespace gz::app::script
