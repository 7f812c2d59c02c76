#pragma once
#include <filesystem>
#include <string>

namespace platform::core {

// The game's data folder holds the player's store, the mission records copy and the analytics log:
// it is the player's alone.
//
// Creates the folder and every missing parent with mode 0700. A folder that exists with rights for
// group or others is narrowed to 0700, with one log line; one the player does not own, or a shared
// folder (sticky bit, as /tmp), is left as it is. False, with `why`, when it cannot be created.
bool PrepareDataFolder(const std::filesystem::path& folder, std::string& why);

// One game at a time per data folder: an advisory lock (flock) on kFileName inside it, held for the
// object's life and dropped by the system when the process ends, however it ends.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "greyzone.lock";
  enum class Result { Taken, InUse, Failed };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Prepares the folder and takes its lock without waiting. InUse: another game holds it.
  [[nodiscard]] Result Take(const std::filesystem::path& folder, std::string& why);
  [[nodiscard]] bool Held() const { return fd >= 0; }
  // True when a game holds the folder's lock now; creates nothing (a reader's question).
  [[nodiscard]] static bool InUse(const std::filesystem::path& folder);
  void Release();

 private:
  int fd = -1;
};

}  // namespace platform::core
