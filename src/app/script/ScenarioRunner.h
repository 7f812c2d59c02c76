#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string_view>

#include "app/ExitStatus.h"
#include "app/script/ClockSetting.h"

namespace platform::engine {
class Engine;
}

namespace gz::app::script {

struct RunOptions {
  std::uint32_t seed = 1;
  ClockSetting clock;             // 2026-01-05 10:00:00 +00:00
  std::filesystem::path dataDir;  // empty: a fresh temporary folder for each file
  bool verbose = false;           // a transcript: each command, then what it made happen
  std::uint64_t frameLimit = 0;   // frames a file may run (0: no limit; the fuzzer sets one)
  // Called after every frame's step (the window build draws it).
  std::function<void(platform::engine::Engine&)> onFrame;
};

// Runs scenario scripts, each in a fresh game. Exit statuses: 0 every expectation held, 1 one
// failed, 2 the script cannot be run, 3 the store file of --data-dir could not be written (before
// a failed expectation). Results and errors go to the given streams.
class ScenarioRunner {
 public:
  static constexpr int kPassed = kExitDone;
  static constexpr int kFailed = kExitNotPassed;
  static constexpr int kBadScript = kExitCannotRun;
  static constexpr int kStoreUnwritten = kExitStoreUnwritten;

  ScenarioRunner(RunOptions options, std::ostream& out, std::ostream& err);

  // Missing, unreadable or malformed files are bad scripts, reported as FILE:LINE: reason.
  [[nodiscard]] int RunFile(const std::filesystem::path& file);
  [[nodiscard]] int RunText(std::string_view fileName, std::string_view text);

 private:
  RunOptions options;
  std::ostream& out;
  std::ostream& err;
};

}  // namespace gz::app::script
