#pragma once
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platform::store::testing {

// A fresh folder under /tmp, removed with everything in it.
class StoreTestFolder {
 public:
  // In memory (/dev/shm where there is one): syncs cost nothing, for tests that only count them.
  enum Where { kDisk, kMemory };
  explicit StoreTestFolder(Where where = kDisk) {
    std::error_code ec;
    const bool memory = where == kMemory && std::filesystem::is_directory("/dev/shm", ec);
    std::string pattern = memory ? "/dev/shm/gz-store-test-XXXXXX" : "/tmp/gz-store-test-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~StoreTestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  StoreTestFolder(const StoreTestFolder&) = delete;
  StoreTestFolder& operator=(const StoreTestFolder&) = delete;

  [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return path / name; }
  // Files whose name starts with `prefix`.
  [[nodiscard]] std::vector<std::filesystem::path> Starting(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    for (const auto& item : std::filesystem::directory_iterator(path))
      if (item.path().filename().string().rfind(prefix, 0) == 0) found.push_back(item.path());
    return found;
  }

  std::filesystem::path path;
};

// PRAGMA integrity_check through a connection of its own, which leaves the files as they are (no
// checkpoint on close): "ok", or what SQLite found.
inline std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    else
      result = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

}  // namespace platform::store::testing
