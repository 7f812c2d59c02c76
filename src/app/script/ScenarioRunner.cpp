/*
 * Turns one scenario script into an exit status, with the reasons on `err`. RunFile refuses
 * folders, unreadable files and cut-off data, then hands the text to RunText, which parses all of
 * it before a Session exists, so a malformed script runs no command. The session's outcome is then
 * weighed against whether its store was saved.
 */
#include "app/script/ScenarioRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/script/ErrorText.h"
#include "app/script/Parser.h"
#include "app/script/ScriptFile.h"
#include "app/script/Session.h"

namespace gz::app::script {

ScenarioRunner::ScenarioRunner(RunOptions options, std::ostream& out, std::ostream& err)
    : options(std::move(options)), out(out), err(err) {}

int ScenarioRunner::RunFile(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code ec;
  // With `ec` this does not throw: a missing path gives false and goes on to ReadScriptFile, which
  // reports why it cannot be opened.
  if (std::filesystem::is_directory(file, ec)) {
    err << fmt::format("{}:1: cannot run a folder\n", name);
    return kBadScript;
  }
  const ScriptText read = ReadScriptFile(file);
  if (!read.error.empty()) {
    err << fmt::format("{}:1: {}\n", Escaped(name), read.error);
    return kBadScript;
  }
  if (read.cutOff) {
    // The line the data stops in: nothing of a cut-off file runs.
    const auto lines = std::count(read.text.begin(), read.text.end(), '\n');
    const bool midLine = !read.text.empty() && read.text.back() != '\n';
    err << fmt::format("{}:{}: the file is cut off here (its compressed data ends early)\n", Escaped(name),
                       std::max<std::ptrdiff_t>(1, lines + (midLine ? 1 : 0)));
    return kBadScript;
  }
  return RunText(name, read.text);
}

int ScenarioRunner::RunText(std::string_view fileName, std::string_view text) {
  // Error lines quote the script's words: shortened and escaped, they stay one short line.
  const std::string shownName = Escaped(fileName);
  const ParsedScript script = ParseScript(text);
  if (script.error) {
    err << fmt::format("{}:{}: {}\n", shownName, script.error->line, Shortened(script.error->reason));
    return kBadScript;
  }
  if (options.verbose) out << fmt::format("== {}\n", fileName);
  int failedLine = 0;
  int expectations = 0;
  Outcome o;
  bool saved = true;
  std::vector<std::string> storeProblems;
  {
    // The game goes away with the session at the end of this block, so the store's state is copied
    // out first.
    Session session(options, fileName, out);
    o = session.Run(script, failedLine, expectations);
    saved = session.game.StoreSaved();
    storeProblems = session.game.StoreProblems();
  }
  out.flush();
  for (const std::string& problem : storeProblems) err << fmt::format("{}: {}\n", shownName, problem);
  // Written even when the store was not saved, so the script's own failure still shows although
  // kStoreUnwritten is returned.
  if (o.status != kPassed) err << fmt::format("{}:{}: {}\n", shownName, failedLine, Escaped(o.message));
  // What the run wrote not being on disk counts before how it ended.
  if (!saved) {
    err << fmt::format("{}: the store in {} could not be written\n", shownName,
                       Escaped(options.dataDir.string()));
    return kStoreUnwritten;
  }
  if (o.status != kPassed) return o.status;
  out << fmt::format("{}: passed, {} expectation{} held\n", fileName, expectations,
                     expectations == 1 ? "" : "s");
  return kPassed;
}

}  // namespace gz::app::script
