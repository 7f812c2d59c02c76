/*
 * Finds text resources by name and settles where the persistent data lives. LoadText asks the
 * thread's overrides first, then the embedded list, where a copy in the content folder wins over
 * the built-in data, and last the content folder alone. Overrides and the data path belong to one
 * thread, while the content folder and its cache are shared under a mutex.
 */
#include "platform/core/Resources.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"

namespace platform::core {
namespace {
struct Overrides {
  // An entry holding nullopt hides the resource; no entry means no override.
  std::map<std::string, std::optional<std::string>, std::less<>> byName;
};
thread_local Overrides overrides;

// The content folder's files, read once each and kept for the run (LoadText hands out views).
struct ContentFolderFiles {
  std::mutex lock;
  std::filesystem::path folder;
  // A null pointer records a file that could not be opened, so it is not tried again until the
  // folder is set anew.
  std::map<std::string, std::unique_ptr<const std::string>, std::less<>> read;
};
ContentFolderFiles& Folder() {
  static ContentFolderFiles files;
  return files;
}

std::optional<std::string_view> FromFolder(std::string_view relative) {
  ContentFolderFiles& f = Folder();
  std::lock_guard<std::mutex> hold(f.lock);
  if (f.folder.empty()) return std::nullopt;
  auto it = f.read.find(relative);
  if (it == f.read.end()) {
    std::ifstream in(f.folder / std::filesystem::path(std::string(relative)), std::ios::binary);
    std::unique_ptr<const std::string> text;
    if (in) {
      std::ostringstream all;
      all << in.rdbuf();
      text = std::make_unique<const std::string>(all.str());
    }
    it = f.read.emplace(std::string(relative), std::move(text)).first;
  }
  if (!it->second) return std::nullopt;
  return std::string_view(*it->second);
}
thread_local std::filesystem::path dataPath;

// The folders go first, so a dot in a folder name is not taken for the extension:
// "a.b/Missions.xml" gives "Missions".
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
    if (file.path == name || Stem(file.path) == name) {
      // Asks by the embedded path, not by `name`, which may lack the folder and the extension.
      if (auto own = FromFolder(file.path)) return own;
      return file.data;
    }
  // A file of the folder that the build does not embed (scene files, before they ship).
  // Only names inside the folder: no way up and no absolute path.
  if (name.find("..") == std::string_view::npos && !name.empty() && name.front() != '/')
    if (auto own = FromFolder(name)) return own;
  return std::nullopt;
}

void Resources::SetContentFolder(std::filesystem::path folder) {
  ContentFolderFiles& f = Folder();
  std::lock_guard<std::mutex> hold(f.lock);
  f.folder = std::move(folder);
  // Drops the texts of the former folder, and with them the views LoadText gave out from it.
  f.read.clear();
}

const std::filesystem::path& Resources::ContentFolder() {
  return Folder().folder;
}

void Resources::Override(std::string_view name, std::optional<std::string> text) {
  overrides.byName[std::string(name)] = std::move(text);
}

void Resources::ClearOverrides() {
  overrides.byName.clear();
}

std::filesystem::path Resources::PersistentDataPath() {
  if (dataPath.empty()) dataPath = DefaultDataPath();
  // Runs on every call, not just the first. A failure is logged and the path is still returned, so
  // a caller can't take it as proof that the folder exists.
  if (std::string why; !PrepareDataFolder(dataPath, why)) Log::Error("data folder: " + why);
  return dataPath;
}

void Resources::SetPersistentDataPath(std::filesystem::path path) {
  dataPath = std::move(path);
}

std::filesystem::path Resources::DefaultDataPath() {
  // An empty variable counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "greyzone";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/greyzone";
  // Said once, on stderr whatever log is listening: the player would otherwise look for their
  // progress in the wrong place.
  static std::atomic<bool> said{false};
  const std::filesystem::path here(".greyzone");
  // The exchange returns the old value, so one caller alone prints even when several threads
  // arrive together.
  if (!said.exchange(true)) {
    std::error_code ec;
    // With an error code this does not throw on a filesystem error; the message then shows the
    // relative path.
    const std::filesystem::path where = std::filesystem::absolute(here, ec);
    std::fprintf(stderr,
                 "greyzone: neither HOME nor XDG_DATA_HOME is set, so the data folder is .greyzone in the "
                 "current folder (%s)\n",
                 (ec ? here : where).c_str());
  }
  return here;
}

}  // namespace platform::core
