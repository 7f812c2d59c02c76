/*
 * Reads the command line, carries out the one subcommand it names and returns the exit status.
 * RunCommand declares the options, parses them, checks every clock, switches to another content
 * folder if asked, and then branches to run, scene export, prefs, autoplay or play. Results go to
 * the out stream and complaints to err, so that output can be piped. Subcommands that work on a
 * named data folder take its lock first and hold it while they work, while prefs only reads. The
 * window is reached through a function the caller passes in.
 */
#include "app/Command.h"

#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/ExitStatus.h"
#include "app/script/ClockSetting.h"
#include "app/script/NumberText.h"
#include "app/script/ScenarioRunner.h"
#include "app/script/Tokenizer.h"
#include "platform/core/DataFolder.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneExporter.h"
#include "platform/store/SqliteStore.h"

namespace gz::app {
namespace {
namespace engine = platform::engine;
// Covers more than a mistyped option: a data folder already in use and a failed scene export end
// with it too.
constexpr int kUsageError = kExitCannotRun;
constexpr int kUnreadable = kExitNotPassed;  // `prefs`: the saved store cannot be read

// --data-dir, --seed and --clock, taken by every subcommand.
struct CommonOptions {
  // An empty text means the option was not given, here and for the clock; the subcommands test for
  // that to keep their own defaults.
  std::string dataDir;
  std::uint32_t seed = 1;
  std::string clock;

  // The parser keeps references to these fields and fills them during parse, so the object must
  // stay where it is until then.
  void AddTo(CLI::App& app) {
    app.add_option("--data-dir", dataDir,
                   "the data folder (default $XDG_DATA_HOME/greyzone or ~/.local/share/greyzone)");
    app.add_option("--seed", seed, "seed of the game's random generator (default 1)");
    app.add_option("--clock", clock,
                   "local wall clock, \"YYYY-MM-DD HH:MM:SS [+HH:MM]\" (default 2026-01-05 10:00:00 +00:00)");
  }

  // Falls back to the player's own data folder. Only prefs asks for it; run and autoplay look at
  // dataDir itself, so without the option they do not touch that folder through this path.
  [[nodiscard]] std::filesystem::path DataDir() const {
    return dataDir.empty() ? engine::Resources::DefaultDataPath() : std::filesystem::path(dataDir);
  }
};

// Writes one tab-separated line per member, or one per class without members. Lines are gathered
// first and sorted as a whole, so the order does not depend on how the classes were registered.
void PrintBindings(std::ostream& out) {
  std::vector<std::string> lines;
  for (const engine::ClassInfo* info : engine::Reflection::All()) {
    // A class with no members is still bound (a component scenes place, a record): listed as a class.
    if (info->members.empty())
      lines.push_back(fmt::format("{}\tclass\t{}", info->name, info->record ? "record" : "component"));
    for (const engine::MemberInfo& m : info->members)
      lines.push_back(fmt::format("{}.{}\t{}\t{}", info->name, m.name, engine::KindName(m.kind), m.type));
  }
  std::sort(lines.begin(), lines.end());
  for (const auto& line : lines) out << line << '\n';
}

// Reads only: prints the store as saved and changes nothing in the data folder, even a damaged file.
int PrintPrefs(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
  using Saved = platform::store::SqliteStore::Saved;
  const std::filesystem::path file = folder / platform::store::SqliteStore::kFileName;
  const Saved saved = platform::store::SqliteStore::ReadSaved(file);
  switch (saved.status) {
    // A folder without a store is an ordinary state, so the status is 0 and the note goes to err,
    // leaving out empty.
    case Saved::Status::Missing:
      err << fmt::format("greyzone: no saved store at {} (nothing to print)\n", file.string());
      return 0;
    case Saved::Status::Damaged:
      err << fmt::format(
          "greyzone prefs: {} is damaged ({}); it is left as it is (the game moves it aside and starts "
          "afresh)\n",
          file.string(), saved.why);
      return kUnreadable;
    case Saved::Status::CannotRead:
      err << fmt::format("greyzone prefs: cannot read {} ({}); it is not damaged and is left where it is\n",
                         file.string(), saved.why);
      return kUnreadable;
    case Saved::Status::Read:
      break;
  }
  // Only a warning: the store has been read by now and is printed anyway.
  if (platform::core::DataFolderLock::InUse(folder))
    err << fmt::format("greyzone prefs: a game is using {}; this is what it had saved so far\n",
                       folder.string());
  if (saved.unreadable > 0)
    err << fmt::format("greyzone prefs: skipped {} unreadable entries\n", saved.unreadable);
  // Prints key, type and value separated by tabs. Whatever is neither int nor float is taken for a
  // string, and std::get would throw on another type, so a new type of value needs its own branch
  // here.
  for (const auto& entry : saved.entries) {
    if (auto* i = std::get_if<int>(&entry.value))
      out << fmt::format("{}\tint\t{}\n", entry.key, *i);
    else if (auto* f = std::get_if<float>(&entry.value))
      out << fmt::format("{}\tfloat\t{}\n", entry.key, script::FloatText(*f));
    else
      out << fmt::format("{}\tstring\t{}\n", entry.key, script::Quote(std::get<std::string>(entry.value)));
  }
  return 0;
}
}  // namespace

// --content DIR: scenes, settings.json and Missions.xml from another folder laid out as content/.
// Every scene file there is checked before the game starts; a faulty one refuses the run.
static bool UseContent(const std::string& dir, std::ostream& err) {
  if (dir.empty()) return true;
  // With an error code, a path that cannot be examined counts as no folder instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    err << "greyzone: --content " << dir << ": no such folder\n";
    return false;
  }
  // The folder stays set even if a scene file below is refused, so the caller has to stop on
  // false, as RunCommand does.
  engine::Resources::SetContentFolder(dir);
  std::vector<std::string> errors;
  if (engine::SceneRegistry::UseSceneFiles(std::filesystem::path(dir) / "scenes", errors)) return true;
  for (const auto& e : errors) err << e << '\n';
  return false;
}

// Writes the scene to the file, or to out when no file is named. Parts that have no scene form are
// reported on err but do not make the export fail.
static int ExportScene(int index, const std::string& file, bool fromBuilders, std::ostream& out,
                       std::ostream& err) {
  std::string text;
  std::vector<std::string> errors, skipped;
  if (!platform::engine::SceneExporter::ExportBuilt(index, text, errors, skipped, fromBuilders)) {
    for (const auto& e : errors) err << "greyzone scene export: " << e << '\n';
    return kUsageError;
  }
  for (const auto& s : skipped) err << "greyzone scene export: not written (no scene form): " << s << '\n';
  if (file.empty()) {
    out << text;
    return 0;
  }
  std::ofstream to(file, std::ios::binary | std::ios::trunc);
  to << text;
  // The flush comes before the test because a full disk may show only when the buffer is written.
  // A file that could not be opened is caught here as well, since the stream has already failed.
  if (!to.flush()) {
    err << "greyzone scene export: cannot write " << file << '\n';
    return kUsageError;
  }
  return 0;
}

// Returns the status instead of exiting and writes only to the streams it is given, so it can be
// called from a program or a test alike. An empty playWindow is allowed and matters only to the
// play subcommand.
int RunCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
               const PlayFunction& playWindow) {
  CLI::App app{"Greyzone: the game logic of a first-person shooter, with its headless engine.", "greyzone"};
  // Exactly one subcommand is needed; with none, parse throws and the usage status is returned.
  app.require_subcommand(1);
  app.footer(std::string(kExitStatusTable));  // every subcommand's help shows it too

  // Each subcommand has its own set, so the branches below must read the one that belongs to them.
  // These and the other option variables have to be declared before parse and outlive it.
  CommonOptions runCommon, prefsCommon, playCommon, autoplayCommon;
  std::vector<std::string> files;
  bool bindings = false;
  bool verbose = false;

  CLI::App* run = app.add_subcommand("run", "run scenario scripts headless");
  run->add_option("FILE", files, "scenario scripts, each run in a fresh game");
  run->add_flag("--bindings", bindings, "print every bound class and member, sorted");
  run->add_flag("--verbose", verbose, "print each command and what it made happen");
  std::string runContent, playContent;
  run->add_option("--content", runContent, "read scenes, settings.json and Missions.xml from this folder");
  runCommon.AddTo(*run);

  CLI::App* prefs =
      app.add_subcommand("prefs", "print every key of the saved store, sorted, with type and value");
  prefsCommon.AddTo(*prefs);
  CLI::App* play = app.add_subcommand("play", "play in a window (silent without an audio device)");
  playCommon.AddTo(*play);
  play->add_option("--content", playContent, "read scenes, settings.json and Missions.xml from this folder");
  // Kept as text and taken apart only in the play branch, so a bad size gets a message of its own.
  std::string size = "1280x720";
  PlayRequest playRequest;
  play->add_option("--size", size, "the window's size, WxH (default 1280x720)");
  play->add_option("--script", playRequest.script,
                   "a scenario script drives the window instead of the player")
      ->check(CLI::ExistingFile);
  play->add_option("--screenshot", playRequest.screenshot, "write the last frame as PNG");
  play->add_option("--record", playRequest.record,
                   "write the session as a scenario script that greyzone run plays again (gzip for FILE.gz)");
  play->add_flag("--stats", playRequest.stats, "print frames a second and the logic/picture share");
  CLI::App* autoplay = app.add_subcommand("autoplay", "let a bot play the levels from a fresh store");
  autoplayCommon.AddTo(*autoplay);
  std::string levels = "1-30";
  int runs = 1;
  std::string reportFile;
  autoplay->add_option("--levels", levels, "levels A-B to report, 1 ... 300 (default 1-30)");
  autoplay->add_option("--runs", runs, "runs, each from a fresh store with the next seed (default 1)");
  autoplay->add_option("--report", reportFile, "a CSV with a row per level per run");
  std::string chartFile;
  autoplay->add_option("--chart", chartFile, "an SVG of the balances over the levels, drawn with gnuplot");
  std::string skills = "expert", reportHtml;
  autoplay->add_option("--skill", skills,
                       "novice, casual or expert (default), or a comma list: each plays every run");
  autoplay->add_option("--report-html", reportHtml,
                       "one HTML file of charts and tables over the runs, by skill");

  CLI::App* scene = app.add_subcommand("scene", "scene files: export N writes scene N as it loads");
  // The argument is required, so a successful parse of export always replaces the -1.
  int exportIndex = -1;
  std::string exportFile;
  CLI::App* sceneExport =
      scene->add_subcommand("export", "write scene N (0 menu, 1 gameplay, 2 chapters) as a scene file");
  sceneExport->add_option("N", exportIndex, "the scene's build index")->required();
  sceneExport->add_option("-o,--output", exportFile, "the file to write (default: standard output)");
  bool exportFromBuilders = false;
  sceneExport->add_flag("--from-builders", exportFromBuilders,
                        "write the scene the C++ builders make, not the loaded file");
  // Plain "scene" without "export" is refused by the parser, so no branch below has to deal with
  // it.
  scene->require_subcommand(1);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Asking for help also arrives as an exception. The parser prints the text and gives 0 for it;
    // its various error codes are all folded into the one usage status.
    const int code = app.exit(e, out, err);
    return code == 0 ? 0 : kUsageError;
  }

  // --clock is checked for every subcommand, so a typo never passes silently.
  for (CommonOptions* common : {&runCommon, &prefsCommon, &playCommon, &autoplayCommon})
    if (!common->clock.empty() && !script::ParseClock(common->clock)) {
      err << fmt::format("greyzone: --clock {}: expected \"YYYY-MM-DD HH:MM:SS [+HH:MM]\" with a real date\n",
                         common->clock);
      return kUsageError;
    }

  // Must come before any game or scene is made, since it decides where scenes are read from.
  // Subcommands other than run and play pass an empty text, which changes nothing.
  if (!UseContent(run->parsed() ? runContent : play->parsed() ? playContent : "", err)) return kUsageError;
  if (run->parsed()) {
    // The list can be asked for alone or with scripts; with both, it is printed first and the
    // scripts then run.
    if (bindings) PrintBindings(out);
    if (files.empty()) {
      if (bindings) return 0;
      err << "greyzone run: give one or more scenario files (or --bindings)\n";
      return kUsageError;
    }
    script::RunOptions options;
    options.seed = runCommon.seed;
    // The optional may be dereferenced without a test because the loop above has already refused
    // every clock that does not parse. The autoplay branch relies on the same check.
    if (!runCommon.clock.empty()) options.clock = *script::ParseClock(runCommon.clock);
    if (!runCommon.dataDir.empty()) options.dataDir = runCommon.dataDir;
    options.verbose = verbose;
    // A run on a data folder is a game like any other: one at a time.
    platform::core::DataFolderLock lock;
    // The lock is declared outside this block so that it lives until the last script has run.
    // Without --data-dir nothing is locked.
    if (!options.dataDir.empty()) {
      std::string why;
      switch (lock.Take(options.dataDir, why)) {
        case platform::core::DataFolderLock::Result::Taken:
          break;
        case platform::core::DataFolderLock::Result::InUse:
          err << fmt::format("greyzone run: the data folder {}\n", why);
          return kUsageError;
        case platform::core::DataFolderLock::Result::Failed:
          err << fmt::format("greyzone run: cannot use the data folder: {}\n", why);
          // A folder that cannot be used has a status of its own, apart from the usage status for
          // one that another game holds.
          return script::ScenarioRunner::kStoreUnwritten;
      }
    }
    script::ScenarioRunner runner(options, out, err);
    // Stops at the first script that does not end with 0 and returns its status; the files after
    // it are not run.
    for (const auto& file : files)
      if (int status = runner.RunFile(file); status != 0) return status;
    return 0;
  }
  if (sceneExport->parsed()) return ExportScene(exportIndex, exportFile, exportFromBuilders, out, err);
  if (prefs->parsed()) return PrintPrefs(prefsCommon.DataDir(), out, err);
  if (autoplay->parsed()) {
    AutoplayOptions options;
    std::string why;
    if (!ParseLevelRange(levels, options.firstLevel, options.lastLevel, why)) {
      err << "greyzone autoplay: " << why << '\n';
      return kUsageError;
    }
    // The option is a signed number, so 0 and negative values get through the parser and have to
    // be refused here.
    if (runs < 1) {
      err << fmt::format("greyzone autoplay: --runs {}: give at least one run\n", runs);
      return kUsageError;
    }
    if (!ParseSkills(skills, options.skills, why)) {
      err << "greyzone autoplay: " << why << '\n';
      return kUsageError;
    }
    options.runs = runs;
    options.reportHtml = reportHtml;
    options.seed = autoplayCommon.seed;
    if (!autoplayCommon.clock.empty()) options.clock = *script::ParseClock(autoplayCommon.clock);
    options.report = reportFile;
    options.chart = chartFile;
    // Only a person watching gets the progress line: a pipe, a file or a test's stream stays clean.
    if (&err == &std::cerr && ::isatty(STDERR_FILENO)) options.progress = &err;
    // Declared in the branch itself, not in the block below, so that it lasts through RunAutoplay.
    platform::core::DataFolderLock lock;
    if (!autoplayCommon.dataDir.empty()) {
      options.dataDir = autoplayCommon.dataDir;
      std::string held;
      switch (lock.Take(options.dataDir, held)) {
        case platform::core::DataFolderLock::Result::Taken:
          break;
        case platform::core::DataFolderLock::Result::InUse:
          err << fmt::format("greyzone autoplay: the data folder {}\n", held);
          return kUsageError;
        case platform::core::DataFolderLock::Result::Failed:
          err << fmt::format("greyzone autoplay: cannot use the data folder: {}\n", held);
          return kExitStoreUnwritten;
      }
    }
    return RunAutoplay(options, out, err);
  }
  if (play->parsed()) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth field catches trailing text, so exactly three must be read: "1280x720" gives 3,
    // "1280x720p" gives 4 and "1280" gives 1. Each side must lie between 1 and 16384.
    if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 1 ||
        h < 1 || w > 16384 || h > 16384) {
      err << fmt::format("greyzone play: --size {}: expected WxH, such as 1280x720\n", size);
      return kUsageError;
    }
    // Checked before the window is asked for, so this mistake is reported even in a build without
    // one.
    if (!playRequest.record.empty() && !playRequest.script.empty()) {
      err << "greyzone play: --record writes what a player does; it cannot record a --script\n";
      return kUsageError;
    }
    if (!playWindow) {
      err << "greyzone play: this build has no window (SDL2 or OpenSceneGraph was missing when it was "
             "built)\n";
      return kUsageError;
    }
    playRequest.width = w;
    playRequest.height = h;
    playRequest.seed = playCommon.seed;
    // Assigned only when the option was given; otherwise the request keeps its default.
    if (!playCommon.clock.empty()) playRequest.clock = script::ParseClock(playCommon.clock);
    // Handed on as typed, even when empty; this branch neither fills in the default folder nor
    // takes a lock.
    playRequest.dataDir = playCommon.dataDir;
    return playWindow(playRequest, out, err);
  }
  // The parser insists on a subcommand and each has a branch above, so this is only for one added
  // without its branch.
  return kUsageError;
}

}  // namespace gz::app
