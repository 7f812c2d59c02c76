/*
 * Feeds a parsed script's commands one by one to a single game and stops at the first that does
 * not pass. Restart and ClearSounds go through the session because the judge, the transcript's
 * marks and the game have to change together.
 */
#include "app/script/Session.h"

#include <fmt/format.h>

#include <exception>
#include <ostream>

#include "app/script/CommandTable.h"

namespace gz::app::script {

Session::Session(const RunOptions& options, std::string_view fileName, std::ostream& out)
    : game(options), options(options), fileName(fileName), out(out), transcript(out) {
  transcript.Started(game.engine());
  // Catching after each frame gives scene changes, log lines and sounds the time of their own
  // frame, not the time the command ended.
  if (options.verbose) game.afterFrame = [this] { transcript.Catch(game.engine()); };
}

Outcome Session::Run(const ParsedScript& script, int& failedLine, int& expectations) {
  auto note = script.notes.begin();
  for (const Command& c : script.commands) {
    if (options.verbose) {
      for (; note != script.notes.end() && note->line < c.line; ++note) transcript.ShowNote(*note);
      transcript.ShowCommand(c);
    }
    current = &c;
    Outcome o;
    try {
      o = c.spec->run(*this, c);
    } catch (const std::exception& e) {
      o = Bad(fmt::format("the game stopped with an error: {}", e.what()));
    }
    if (c.spec->expectation && o.Ok()) ++expectations;
    if (options.verbose) {
      transcript.Catch(game.engine());
      if (o.Ok()) transcript.Held(o.detail);
    }
    if (!o.Ok()) {
      failedLine = c.line;
      return o;
    }
  }
  return Passed();
}

void Session::Restart() {
  // Must come before the game restarts: Started sets the marks back, and unread entries of the old
  // run would be lost.
  if (options.verbose) transcript.Catch(game.engine());
  judge.Archive();
  game.Restart();
  judge.Started();
  transcript.Started(game.engine());
}

void Session::ClearSounds() {
  judge.ClearSounds();
  transcript.SoundsCleared();
}

void Session::Print(std::string_view text) {
  out << fmt::format("{}:{}: {}\n", fileName, current ? current->line : 0, text);
}

}  // namespace gz::app::script
