/*
 * Writes each new entry once by keeping a mark of how far each log has been read; Catch moves the
 * marks forward and Started puts them back when the logs begin again. Catch needs to be called
 * often, since log lines and sounds are stamped with the time of the call, while events carry
 * their own.
 */
#include "app/script/Transcript.h"

#include <fmt/format.h>

#include <ostream>

#include "ads/SentEvents.h"
#include "app/script/Command.h"
#include "app/script/EventView.h"
#include "app/script/Parser.h"
#include "platform/media/AudioSource.h"
#include "platform/sdk/SdkServices.h"

namespace gz::app::script {
namespace engine = platform::engine;

void Transcript::ShowNote(const Note& note) {
  out << fmt::format("{:>4}  #{}\n", note.line, note.text);
}

void Transcript::ShowCommand(const Command& command) {
  out << fmt::format("{:>4}  {}\n", command.line, command.source);
}

void Transcript::Held(std::string_view detail) {
  if (!detail.empty()) out << "        ok: " << detail << '\n';
}

void Transcript::Started(engine::Engine& engine) {
  eventMark = logMark = soundMark = 0;
  // The scene at the start is taken as known, so only a later change is written.
  lastScene = engine.ActiveSceneIndex();
}

void Transcript::Catch(engine::Engine& engine) {
  const double now = engine.time().realtime;
  if (engine.ActiveSceneIndex() != lastScene) {
    lastScene = engine.ActiveSceneIndex();
    // Find may have no entry for the index; the line then ends after the number.
    const engine::SceneInfo* info = engine::SceneRegistry::Find(lastScene);
    out << fmt::format("        {:8.2f} s  scene  {} {}\n", now, lastScene, info ? info->name : "");
  }
  const auto& lines = engine.log().Lines();
  for (; logMark < lines.size(); ++logMark) {
    const auto& line = lines[logMark];
    const char* level = line.level == engine::LogLevel::Error     ? "error"
                        : line.level == engine::LogLevel::Warning ? "warn "
                                                                  : "log  ";
    out << fmt::format("        {:8.2f} s  {}  {}\n", now, level, line.text);
  }
  const auto& log = engine.sdk().events;
  for (const auto& e : CollectEvents(log, &engine.GetModule<SentEvents>(), eventMark))
    out << fmt::format("        {:8.2f} s  event  {}\n", e.time, e.Text());
  // Set from the event log's own size, not from the number of lines written, as CollectEvents is
  // also given SentEvents.
  eventMark = log.Events().size();
  auto& sounds = engine.GetModule<platform::media::SoundLog>().played;
  // Entries without a clip write nothing, yet the mark still moves past them.
  for (; soundMark < sounds.size(); ++soundMark)
    if (sounds[soundMark].clip)
      out << fmt::format("        {:8.2f} s  sound  {}\n", now, sounds[soundMark].clip->name);
}

}  // namespace gz::app::script
