#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/script/Command.h"
#include "app/script/EventView.h"
#include "app/script/Outcome.h"
#include "platform/engine/GameObject.h"

namespace gz::app::script {

class Game;

// Judges expectations against the running game and what it did: the events, log lines and sounds
// since they were last cleared, kept across restarts.
class Judge {
 public:
  explicit Judge(Game& game) : game(game) {}

  // The run is about to end (a restart): what it did is kept.
  void Archive();
  // A new run of the game begins.
  void Started();
  void ClearEvents();
  void ClearSounds();

  // Floats compare within 1e-4 and print as floats.
  [[nodiscard]] Outcome Number(const Command& c, std::string_view what, double actual, bool isFloat) const;
  [[nodiscard]] Outcome StoreString(const Command& c) const;
  [[nodiscard]] Outcome Field(const Command& c) const;
  [[nodiscard]] Outcome Active(const Command& c, bool wantActive) const;
  [[nodiscard]] Outcome Text(const Command& c) const;
  [[nodiscard]] Outcome Fill(const Command& c) const;
  [[nodiscard]] Outcome Scene(const Command& c) const;
  [[nodiscard]] Outcome Event(const Command& c, bool wantSent) const;
  [[nodiscard]] Outcome Events(const Command& c) const;
  [[nodiscard]] Outcome Log(const Command& c) const;
  [[nodiscard]] Outcome Sound(const Command& c, bool wantPlayed) const;
  [[nodiscard]] Outcome Enabled(const Command& c, bool wantEnabled) const;
  [[nodiscard]] Outcome Position(const Command& c) const;
  [[nodiscard]] Outcome Count(const Command& c) const;
  // The bool parameter of the animator on the named object; the clips its animation played.
  [[nodiscard]] Outcome AnimatorBool(const Command& c) const;
  [[nodiscard]] Outcome Played(const Command& c) const;
  // With no URL: that no link was asked for.
  [[nodiscard]] Outcome Link(const Command& c, bool wantLink) const;

  // `print`: the value as "what = value".
  [[nodiscard]] std::string PrintKey(const std::string& key) const;
  [[nodiscard]] std::string PrintMember(const MemberPath& path) const;

 private:
  [[nodiscard]] platform::engine::GameObject* AnyNamed(const std::string& name) const;
  [[nodiscard]] std::vector<ScriptEvent> EventsSinceClear() const;
  [[nodiscard]] std::vector<std::string> SoundsSinceClear() const;
  [[nodiscard]] std::vector<std::string> LinksSinceStart() const;

  Game& game;
  // What earlier runs of this file did (before a restart), since the last clear.
  std::vector<ScriptEvent> archivedEvents;
  std::vector<std::string> archivedLogs;
  std::vector<std::string> archivedSounds;
  std::vector<std::string> archivedLinks;
  std::size_t eventMark = 0;  // this run's event log entries before the last `events clear`
};

}  // namespace gz::app::script
