/*
 * Readies a data folder with owner-only rights and holds it for one game at a time through a lock
 * on a file inside it. Take prepares the folder first, then opens and locks the file; the open
 * descriptor is the lock, so it passes by move and ends with Release or the destructor. InUse only
 * asks and keeps nothing.
 */
#include "platform/core/DataFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace platform::core {
namespace fs = std::filesystem;
using platform::core::Log;

namespace {
constexpr mode_t kOwnerOnly = 0700;

std::string ErrnoText() {
  return std::strerror(errno);
}
}  // namespace

bool PrepareDataFolder(const fs::path& folder, std::string& why) {
  if (folder.empty()) return true;
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    if (errno != ENOENT) {
      why = fmt::format("cannot reach the folder {}: {}", folder.string(), ErrnoText());
      return false;
    }
    // Missing: create it and each missing parent owner-only (create_directories would use the umask).
    std::vector<fs::path> missing;
    // Climbs to the nearest existing parent: for a/b/c with only a present it collects c, then b,
    // and the loop below creates them in reverse.
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
      struct stat up {};
      if (::stat(p.c_str(), &up) == 0) break;
      missing.push_back(p);
      // The root is its own parent, so the climb would never end without this.
      if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
      // EEXIST is no failure: another process may have made the folder since the stat.
      if (::mkdir(it->c_str(), kOwnerOnly) != 0 && errno != EEXIST) {
        why = fmt::format("cannot create the folder {}: {}", it->string(), ErrnoText());
        return false;
      }
      ::chmod(it->c_str(), kOwnerOnly);  // a umask could have taken owner rights away
    }
    return true;
  }
  if (!S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    why = fmt::format("{} is not a folder", folder.string());
    return false;
  }
  const mode_t rights = info.st_mode & 07777;
  // Mode 0750 has group bits under 077 and goes on to the checks below; 0700 returns here.
  if ((rights & 077) == 0) return true;
  if (info.st_uid != ::geteuid() || (rights & S_ISVTX) != 0) return true;  // not ours to narrow
  if (::chmod(folder.c_str(), kOwnerOnly) == 0)
    Log::Warning(fmt::format("data folder {} was open to others (mode {:04o}); narrowed it to 0700",
                             folder.string(), rights));
  return true;
}

DataFolderLock::~DataFolderLock() {
  Release();
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    // Its own lock must go first, or the descriptor would leak.
    Release();
    fd = std::exchange(other.fd, -1);
  }
  return *this;
}

void DataFolderLock::Release() {
  if (fd >= 0) ::close(fd);  // closing drops the lock
  fd = -1;
}

bool DataFolderLock::InUse(const fs::path& folder) {
  const int opened = ::open((folder / kFileName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (opened < 0) return false;
  // A shared request fails only against an exclusive holder, so two askers do not mistake each
  // other for a game.
  const bool held = ::flock(opened, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(opened);
  return held;
}

DataFolderLock::Result DataFolderLock::Take(const fs::path& folder, std::string& why) {
  Release();
  if (!PrepareDataFolder(folder, why)) return Result::Failed;
  const fs::path file = folder / kFileName;
  const int opened = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (opened < 0) {
    why = fmt::format("cannot open {}: {}", file.string(), ErrnoText());
    return Result::Failed;
  }
  // flock, not fcntl: its lock belongs to this open file, so a second game in the same process is
  // refused as well.
  if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
    // Saved because close may overwrite errno, which ErrnoText reads below.
    const int error = errno;
    ::close(opened);
    if (error == EWOULDBLOCK) {
      why = fmt::format("{} is in use by another game (it holds {})", folder.string(), file.string());
      return Result::InUse;
    }
    errno = error;
    why = fmt::format("cannot lock {}: {}", file.string(), ErrnoText());
    return Result::Failed;
  }
  fd = opened;
  return Result::Taken;
}

}  // namespace platform::core
