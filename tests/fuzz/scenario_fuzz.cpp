// Any bytes as a scenario script: the run answers 0, 1 or 2 and never crashes. Scripts run for at
// most a few hundred frames, so a long `wait` ends as a bad script instead of a hang.
#include <stdlib.h>  // mkdtemp

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "app/script/ScenarioRunner.h"

namespace {
// One data folder for the whole fuzzing run, removed when it ends.
class DataFolder {
 public:
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "greyzone-fuzz-XXXXXX").string();
    if (const char* made = ::mkdtemp(pattern.data())) path = made;
  }
  ~DataFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  std::filesystem::path path;
};

const std::filesystem::path& Folder() {
  static const DataFolder folder;
  return folder.path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gz::app::script::RunOptions options;
  options.dataDir = Folder();
  options.frameLimit = 300;
  std::ostringstream out, err;
  gz::app::script::ScenarioRunner runner(options, out, err);
  const int status = runner.RunText("fuzz.gz", std::string_view(reinterpret_cast<const char*>(data), size));
  if (status < 0 || status > 2) __builtin_trap();
  std::error_code ec;
  std::filesystem::remove(Folder() / "analytics.jsonl", ec);  // keeps the folder small
  return 0;
}
