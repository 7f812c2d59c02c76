#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace gz::app::script {

// A script file's text. Plain text, or gzip (a recording saved as .gz), told apart by the gzip
// magic, so either runs whatever its name.
struct ScriptText {
  std::string text;
  std::string error;    // the file could not be read: why
  bool cutOff = false;  // gzip data that ends before its end: what came before is in `text`
};

// The most a script may be, as a file and as text once uncompressed; a larger one is refused
// unread (so /dev/zero is not read to the end).
inline constexpr std::size_t kLargestScript = std::size_t{64} << 20;

// Any file that can be read from its start: a pipe and /dev/stdin too. A read that fails is an
// error, never the file's end.
[[nodiscard]] ScriptText ReadScriptFile(const std::filesystem::path& file);

// Writes a script as it is made: gzip when the name ends in .gz, plain text otherwise. What was
// written before a Flush is in the file even if the program is killed afterwards.
class ScriptWriter {
 public:
  // Null, with the reason in `why`, when the file cannot be made.
  [[nodiscard]] static std::unique_ptr<ScriptWriter> Open(const std::filesystem::path& file,
                                                          std::string& why);
  virtual ~ScriptWriter() = default;

  virtual void Write(std::string_view text) = 0;
  virtual void Flush() = 0;
  // Empty when everything reached the file, else why not.
  [[nodiscard]] virtual std::string Close() = 0;

 protected:
  ScriptWriter() = default;
};

}  // namespace gz::app::script
