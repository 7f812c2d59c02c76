#include "platform/core/Resources.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <system_error>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"

namespace platform::core {
namespace {
struct Overrides {
  std::map<std::string, std::optional<std::string>, std::less<>> byName;
};
thread_local Overrides overrides;
thread_local std::filesystem::path dataPath;

std::string_view Stem(std::string_view path) {
  auto slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  auto dot = path.find_last_of('.');
  return dot == std::string_view::npos ? path : path.substr(0, dot);
}
}  // namespace

std::optional<std::string_view> Resources::LoadText(std::string_view name) {
  if (auto it = overrides.byName.find(name); it != overrides.byName.end()) {
    if (!it->second) return std::nullopt;
    return std::string_view(*it->second);
  }
  for (const auto& file : detail::EmbeddedFiles())
    if (file.path == name || Stem(file.path) == name) return file.data;
  return std::nullopt;
}

void Resources::Override(std::string_view name, std::optional<std::string> text) {
  overrides.byName[std::string(name)] = std::move(text);
}

void Resources::ClearOverrides() { overrides.byName.clear(); }

std::filesystem::path Resources::PersistentDataPath() {
  if (dataPath.empty()) dataPath = DefaultDataPath();
  if (std::string why; !PrepareDataFolder(dataPath, why)) Log::Error("data folder: " + why);
  return dataPath;
}

void Resources::SetPersistentDataPath(std::filesystem::path path) { dataPath = std::move(path); }

std::filesystem::path Resources::DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "greyzone";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/greyzone";
  // Said once, on stderr whatever log is listening: the player would otherwise look for their
  // progress in the wrong place.
  static std::atomic<bool> said{false};
  const std::filesystem::path here(".greyzone");
  if (!said.exchange(true)) {
    std::error_code ec;
    const std::filesystem::path where = std::filesystem::absolute(here, ec);
    std::fprintf(stderr,
                 "greyzone: neither HOME nor XDG_DATA_HOME is set, so the data folder is .greyzone in the "
                 "current folder (%s)\n",
                 (ec ? here : where).c_str());
  }
  return here;
}

}  // namespace platform::core
