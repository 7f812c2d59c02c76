#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::core {

namespace detail {
struct EmbeddedFile {
  std::string_view path;  // relative to content/, e.g. "Missions.xml"
  std::string_view data;
};
const std::vector<EmbeddedFile>& EmbeddedFiles();
}  // namespace detail

// Text resources shipped inside the binary (everything under content/), and the persistent
// data folder of the running game.
class Resources {
 public:
  // By name without extension ("Missions") or by file name ("settings.json").
  [[nodiscard]] static std::optional<std::string_view> LoadText(std::string_view name);

  // A folder laid out as content/ whose files are read in place of the embedded ones (a designer's
  // --content DIR); a file missing there falls back to the embedded one. Empty: embedded only.
  static void SetContentFolder(std::filesystem::path folder);
  [[nodiscard]] static const std::filesystem::path& ContentFolder();

  // Tests may hide or replace a resource for the current thread (nullopt = missing).
  static void Override(std::string_view name, std::optional<std::string> text);
  static void ClearOverrides();

  // The persistent data folder: set by the engine's configuration; created on first use
  // with owner-only permissions.
  [[nodiscard]] static std::filesystem::path PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);

  // $XDG_DATA_HOME/greyzone, else ~/.local/share/greyzone, else .greyzone in the current folder
  // (said once on stderr).
  [[nodiscard]] static std::filesystem::path DefaultDataPath();
};

}  // namespace platform::core
