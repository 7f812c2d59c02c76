#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/script/Game.h"
#include "app/script/Judge.h"
#include "app/script/Outcome.h"
#include "app/script/Parser.h"
#include "app/script/ScenarioRunner.h"
#include "app/script/Transcript.h"

namespace gz::app::script {

// One scenario file, run in a fresh game: the rows of the command table act on the game, judge it
// and write to the transcript through this.
class Session {
 public:
  Session(const RunOptions& options, std::string_view fileName, std::ostream& out);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The outcome of the first command that did not pass, or a pass.
  Outcome Run(const ParsedScript& script, int& failedLine, int& expectations);

  // Ends the run of the game and starts a new one on the same store, keeping what it did.
  void Restart();
  void ClearSounds();
  // `print`: a line "FILE:LINE: text" on the output.
  void Print(std::string_view text);

  Game game;
  Judge judge{game};

 private:
  const RunOptions& options;
  std::string fileName;
  std::ostream& out;
  Transcript transcript;
  const Command* current = nullptr;
};

}  // namespace gz::app::script
