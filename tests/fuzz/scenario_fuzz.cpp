// Any bytes as a scenario script: the run answers 0, 1 or 2 and never crashes. Scripts run for at
// most a few hundred frames, so a long `wait` ends as a bad script instead of a hang. Each input
// runs in a fresh game on an in-memory store (no --data-dir), so inputs never see each other.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "app/script/ScenarioRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gz::app::script::RunOptions options;
  options.frameLimit = 300;
  std::ostringstream out, err;
  gz::app::script::ScenarioRunner runner(options, out, err);
  const int status = runner.RunText("fuzz.gz", std::string_view(reinterpret_cast<const char*>(data), size));
  if (status < 0 || status > 2) __builtin_trap();
  return 0;
}
