#include "app/desktop/Play.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>

#include "app/ExitStatus.h"
#include "app/desktop/SdlAudio.h"
#include "app/desktop/Window.h"
#include "app/script/Recorder.h"
#include "app/script/ScenarioRunner.h"
#include "app/script/ScriptFile.h"
#include "platform/core/DataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/os/OsServices.h"
#include "platform/store/SqliteStore.h"

namespace gz::app::desktop {
namespace engine = platform::engine;
namespace {
constexpr int kNoWindow = kExitCannotRun;
// Below ten frames a second game time therefore runs slower than the wall clock: a 3 second stall
// advances the game by 0.1 seconds.
constexpr float kLongestFrame = 0.1f;  // a stall (a drag, a breakpoint) is not a jump in game time

void PrintStats(const Window& window, double logicSeconds, double wallSeconds, std::ostream& out) {
  const auto& t = window.timing();
  if (t.frames == 0 || wallSeconds <= 0) return;
  const double busy = logicSeconds + t.drawSeconds;
  out << fmt::format(
      "greyzone play: {} frames, {:.1f} frames a second, logic {:.0f}% / picture {:.0f}% of the work\n",
      t.frames, t.frames / wallSeconds, busy > 0 ? 100 * logicSeconds / busy : 0.0,
      busy > 0 ? 100 * t.drawSeconds / busy : 0.0);
}

// A recorded session runs frames of exactly 1/60 s paced to the wall clock, which a script replays
// as they are (`frames N`); a stall becomes one longer frame, to the microsecond (`step`).
class RecordPace {
 public:
  float Next() {
    using Clock = std::chrono::steady_clock;
    double owed = 0;
    while ((owed = debt + std::chrono::duration<double>(Clock::now() - last).count()) < kFrame) SDL_Delay(1);
    last = Clock::now();
    if (owed < 2 * kFrame) {
      debt = owed - kFrame;
      return script::Recorder::kFrame;
    }
    debt = 0;
    return static_cast<float>(std::round(std::min<double>(owed, kLongestFrame) * 1e6) / 1e6);
  }

 private:
  static constexpr double kFrame = script::Recorder::kFrame;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  double debt = 0;
};

// Time from the end of one frame callback to the start of the next counts as logic, so whatever
// the runner does before its first frame is included.
int RunScript(const PlayRequest& o, Window& window, std::ostream& out, std::ostream& err) {
  script::RunOptions run;
  run.seed = o.seed;
  if (o.clock) run.clock = *o.clock;
  run.dataDir = o.dataDir;
  double logic = 0;
  auto last = std::chrono::steady_clock::now();
  const auto begin = last;
  bool open = true;
  run.onFrame = [&](engine::Engine& e) {
    const auto now = std::chrono::steady_clock::now();
    logic += std::chrono::duration<double>(now - last).count();
    // A quit event only stops further polling; the scenario runs on and is still drawn. Passing
    // false keeps the player's input out of the game.
    if (open) open = window.HandleEvents(e, false, 0.0f);
    window.Draw(e);
    last = std::chrono::steady_clock::now();
  };
  script::ScenarioRunner runner(run, out, err);
  const int status = runner.RunFile(o.script);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  if (o.stats) PrintStats(window, logic, wall, out);
  if (!o.screenshot.empty()) {
    if (std::string why = window.Screenshot(o.screenshot); !why.empty()) {
      err << "greyzone play: " << why << '\n';
      // A failed screenshot changes the exit status only when the scenario succeeded, so a
      // scenario failure is not masked.
      return status == 0 ? kNoWindow : status;
    }
  }
  return status;
}

int RunGame(const PlayRequest& o, Window& window, std::ostream& out, std::ostream& err) {
  const std::filesystem::path folder = o.dataDir.empty() ? engine::Resources::DefaultDataPath() : o.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  platform::core::DataFolderLock lock;
  std::string why;
  switch (lock.Take(folder, why)) {
    case platform::core::DataFolderLock::Result::Taken:
      break;
    case platform::core::DataFolderLock::Result::InUse:
      err << fmt::format("greyzone play: the data folder {}\n", why);
      return kNoWindow;
    case platform::core::DataFolderLock::Result::Failed:
      err << fmt::format("greyzone play: cannot use the data folder: {}\n", why);
      return kExitStoreUnwritten;
  }
  auto store = platform::store::SqliteStore::Open(folder / platform::store::SqliteStore::kFileName);
  if (!store) {
    err << fmt::format("greyzone play: the store in {} cannot be opened\n", folder.string());
    return kExitStoreUnwritten;
  }
  // The window tells the player, not only the log, while progress is not reaching the disk.
  platform::store::SqliteStore* disk = store.get();
  store->OnSaveProblem([&window](const std::string& message) {
    window.ShowNotice("Progress could not be saved: " + message);
  });
  engine::EngineConfig config;
  config.store = std::move(store);
  config.seed = o.seed;
  config.dataDir = folder;
  config.windowMode = true;
  engine::Engine game(std::move(config));
  if (o.clock) game.os().clock.Set(o.clock->local, o.clock->utcOffsetMinutes);
  if (Speakers* speakers = window.speakers())
    game.GetModule<platform::media::SoundLog>().output = speakers;
  else if (!window.silentBecause().empty())
    err << fmt::format("greyzone play: {}; playing without sound\n", window.silentBecause());
  std::unique_ptr<script::ScriptWriter> file;
  std::optional<script::Recorder> recorder;
  if (!o.record.empty()) {
    file = script::ScriptWriter::Open(o.record, why);
    if (!file) {
      err << "greyzone play: " << why << '\n';
      return kNoWindow;
    }
    recorder.emplace(game, o.seed, 0, [&file](std::string_view text) { file->Write(text); });
  }
  game.LoadScene(0);

  double logic = 0;
  const auto begin = std::chrono::steady_clock::now();
  auto last = begin;
  float delta = script::Recorder::kFrame;
  RecordPace pace;
  std::uint64_t frame = 0;
  while (true) {
    if (o.beforeFrame) o.beforeFrame(game, frame);
    // The game's own quit (EXIT → YES) ends the loop as closing the window does.
    const bool open =
        window.HandleEvents(game, true, delta) && !game.QuitRequested() && !game.os().app.QuitRequested();
    // A button pressed with the window's last events still gets its frame, as the press of the
    // recording will.
    if (!open && !(recorder && recorder->PressPending())) break;
    const auto stepStart = std::chrono::steady_clock::now();
    if (recorder) {
      recorder->BeforeStep();
      if (recorder->PressPending()) delta = script::Recorder::kFrame;  // a press is a frame of that length
    }
    game.Step(delta);
    ++frame;
    if (recorder) {
      recorder->AfterStep(delta);
      if (frame % 60 == 0) file->Flush();  // a session that ends badly keeps all but its last second
    }
    window.AfterStep(game);
    if (!open) break;
    if (window.NoticeShown() && disk->UnsavedBatches() == 0) window.ClearNotice();
    logic += std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
    window.Draw(game);
    const auto now = std::chrono::steady_clock::now();
    delta =
        recorder ? pace.Next() : std::min(kLongestFrame, std::chrono::duration<float>(now - last).count());
    last = now;
  }
  if (std::string lost = window.Lost(); !lost.empty())
    err << "greyzone play: " << lost << "; the game ended\n";
  if (o.stats)
    PrintStats(window, logic, std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(),
               out);
  // Closing the window ends the run: everything saved reaches the disk before the exit.
  // (the engine drains the store as it goes).
  game.Prefs().EndFrame();
  disk->Drain();
  const bool saved = disk->UnsavedBatches() == 0;
  bool recorded = true;
  if (recorder) {
    recorder->Finish();
    recorder.reset();
    if (std::string failed = file->Close(); !failed.empty()) {
      err << fmt::format("greyzone play: the recording {} could not be written: {}\n", o.record.string(),
                         failed);
      recorded = false;
    }
  }
  // Progress that never reached the disk is the run's outcome, as for run and autoplay.
  if (!saved) {
    err << fmt::format(
        "greyzone play: the store in {} could not be written: the last progress is not saved\n",
        folder.string());
    return kExitStoreUnwritten;
  }
  return recorded ? kExitDone : kExitCannotRun;
}
}  // namespace

int Play(const PlayRequest& o, std::ostream& out, std::ostream& err) {
  Window window;
  // Scripts and screenshots need no sound; only the played game asks for the audio device.
  if (std::string why = window.Open(o.width, o.height, o.script.empty()); !why.empty()) {
    err << "greyzone play: " << why << '\n';
    return kNoWindow;
  }
  return o.script.empty() ? RunGame(o, window, out, err) : RunScript(o, window, out, err);
}

}  // namespace gz::app::desktop
