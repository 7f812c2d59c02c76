#pragma once
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace platform::store::testing {

// A SQLite VFS over the real one, for tests only: while it lives it is the default VFS, so a store
// opened meanwhile goes through it. Every file operation reaches the real disk; on the way it
// records, in order, each write, truncation and sync of the store's files and each sync of their
// folder, so PowerCutDisk can rebuild the files as a power cut at any of those moments leaves them.
// It can also refuse writes as a full or failing disk does.
class PowerCutVfs {
 public:
  struct Record {
    enum class Kind {
      Opened,      // first seen already there: `bytes` is its content, taken as durable, name too
      Created,     // made by the open; its name is durable only once its folder is synced
      Write,       // `bytes` at `offset`
      Truncate,    // to `offset` bytes
      Sync,        // of the file's data
      FolderSync,  // of the folder `folder`: names made or removed in it are durable from here on
      Delete,
      Mark,  // a note of the test (`offset` holds it): no disk operation
    };
    Kind kind;
    int file = -1;  // index in Paths()
    std::int64_t offset = 0;
    std::vector<unsigned char> bytes;
    std::string folder;
  };

  PowerCutVfs() {
    real = sqlite3_vfs_find(nullptr);
    shim = *real;
    shim.zName = "powercut";
    shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    shim.pAppData = this;
    shim.pNext = nullptr;
    shim.xOpen = &Open;
    shim.xDelete = &Delete;
    active = this;
    originalOpenDirectory = reinterpret_cast<OpenDirectoryFn>(real->xGetSystemCall(real, "openDirectory"));
    if (originalOpenDirectory != nullptr)
      real->xSetSystemCall(real, "openDirectory", reinterpret_cast<sqlite3_syscall_ptr>(&OpenDirectory));
    sqlite3_vfs_register(&shim, 1);
  }
  ~PowerCutVfs() {
    sqlite3_vfs_unregister(&shim);
    sqlite3_vfs_register(real, 1);
    if (originalOpenDirectory != nullptr) real->xSetSystemCall(real, "openDirectory", nullptr);
    active = nullptr;
  }
  PowerCutVfs(const PowerCutVfs&) = delete;
  PowerCutVfs& operator=(const PowerCutVfs&) = delete;

  // The log so far, and the paths its records name.
  [[nodiscard]] std::vector<Record> Log() const {
    std::lock_guard lock(mutex);
    return log;
  }
  [[nodiscard]] std::vector<std::string> Paths() const {
    std::lock_guard lock(mutex);
    return paths;
  }
  [[nodiscard]] std::size_t Size() const {
    std::lock_guard lock(mutex);
    return log.size();
  }
  void Mark(std::int64_t note) {
    std::lock_guard lock(mutex);
    log.push_back({Record::Kind::Mark, -1, note, {}, {}});
  }

  // A full disk: a write that needs space the file does not already have (past its last block)
  // answers SQLITE_FULL, as the real VFS does on ENOSPC; writes in place still land.
  void SetFull(bool full) {
    std::lock_guard lock(mutex);
    diskFull = full;
  }
  // The next `count` writes answer SQLITE_IOERR_WRITE and write nothing.
  void FailNextWrites(int count) {
    std::lock_guard lock(mutex);
    failingWrites = count;
  }
  // Writes refused so far (full or failing).
  [[nodiscard]] int Refused() const {
    std::lock_guard lock(mutex);
    return refused;
  }

 private:
  using OpenDirectoryFn = int (*)(const char*, int*);

  struct File {
    sqlite3_file base;
    PowerCutVfs* vfs;
    int id;  // -1: a file no power cut concerns (temporary files)
    [[nodiscard]] sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  static File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
  static PowerCutVfs* Self(sqlite3_vfs* vfs) { return static_cast<PowerCutVfs*>(vfs->pAppData); }

  // The call that a folder sync happens inside (recorded first when the sync comes from it).
  struct Pending {
    Record::Kind kind;
    int file;  // -1: none
    bool recorded;
  };
  static inline thread_local Pending inside{Record::Kind::Mark, -1, true};

  // Guarded by mutex. -1 for a path not seen before.
  [[nodiscard]] int Known(const std::string& path) const {
    for (std::size_t i = 0; i < paths.size(); ++i)
      if (paths[i] == path) return static_cast<int>(i);
    return -1;
  }

  static std::vector<unsigned char> Content(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  void Add(Record record) {
    std::lock_guard lock(mutex);
    log.push_back(std::move(record));
  }
  // The record of the call a folder sync happens inside goes before the folder sync.
  void FlushInside() {
    if (inside.file < 0 || inside.recorded) return;
    inside.recorded = true;
    Add({inside.kind, inside.file, 0, {}, {}});
  }

  static int OpenDirectory(const char* path, int* fd) {
    const int rc = active->originalOpenDirectory(path, fd);
    if (rc == SQLITE_OK) {  // the real VFS opens a folder only to sync it, right after
      active->FlushInside();
      active->Add({Record::Kind::FolderSync, -1, 0, {}, std::filesystem::path(path).parent_path().string()});
    }
    return rc;
  }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    PowerCutVfs* self = Self(vfs);
    File* f = Of(file);
    f->base.pMethods = nullptr;
    f->vfs = self;
    f->id = -1;
    constexpr int kDurable =
        SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL | SQLITE_OPEN_SUPER_JOURNAL;
    const bool tracked = name != nullptr && (flags & kDurable) != 0;
    struct stat info {};
    const bool existed = tracked && ::lstat(name, &info) == 0;
    const int rc = self->real->xOpen(self->real, name, f->Real(), flags, outFlags);
    if (f->Real()->pMethods != nullptr) f->base.pMethods = &kMethods;
    if (rc != SQLITE_OK || !tracked) return rc;
    std::lock_guard lock(self->mutex);
    int id = self->Known(name);
    if (id < 0) {
      id = static_cast<int>(self->paths.size());
      self->paths.emplace_back(name);
      if (existed)
        self->log.push_back({Record::Kind::Opened, id, 0, Content(name), {}});
      else
        self->log.push_back({Record::Kind::Created, id, 0, {}, {}});
    } else if (!existed) {
      self->log.push_back({Record::Kind::Created, id, 0, {}, {}});
    }
    f->id = id;
    return rc;
  }

  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    PowerCutVfs* self = Self(vfs);
    int id = -1;
    {
      std::lock_guard lock(self->mutex);
      id = self->Known(name);
    }
    inside = {Record::Kind::Delete, id, false};
    const int rc = self->real->xDelete(self->real, name, syncDir);
    if (rc == SQLITE_OK) self->FlushInside();
    inside = {Record::Kind::Mark, -1, true};
    return rc;
  }

  static int Close(sqlite3_file* file) {
    File* f = Of(file);
    const int rc = f->Real()->pMethods->xClose(f->Real());
    f->base.pMethods = nullptr;
    return rc;
  }
  static int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    return Of(file)->Real()->pMethods->xRead(Of(file)->Real(), out, amount, offset);
  }
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    File* f = Of(file);
    sqlite3_file* real = f->Real();
    if (f->id >= 0) {
      PowerCutVfs* self = f->vfs;
      std::unique_lock lock(self->mutex);
      if (self->failingWrites > 0) {
        --self->failingWrites;
        ++self->refused;
        return SQLITE_IOERR_WRITE;
      }
      if (self->diskFull) {
        sqlite3_int64 size = 0;
        if (real->pMethods->xFileSize(real, &size) != SQLITE_OK) return SQLITE_IOERR_FSTAT;
        constexpr sqlite3_int64 kBlock = 4096;
        if (offset + amount > (size + kBlock - 1) / kBlock * kBlock) {
          ++self->refused;
          return SQLITE_FULL;
        }
      }
    }
    const int rc = real->pMethods->xWrite(real, data, amount, offset);
    if (rc == SQLITE_OK && f->id >= 0) {
      const auto* bytes = static_cast<const unsigned char*>(data);
      f->vfs->Add({Record::Kind::Write, f->id, offset, {bytes, bytes + amount}, {}});
    }
    return rc;
  }
  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    File* f = Of(file);
    const int rc = f->Real()->pMethods->xTruncate(f->Real(), size);
    if (rc == SQLITE_OK && f->id >= 0) f->vfs->Add({Record::Kind::Truncate, f->id, size, {}, {}});
    return rc;
  }
  static int Sync(sqlite3_file* file, int flags) {
    File* f = Of(file);
    inside = {Record::Kind::Sync, f->id, false};
    const int rc = f->Real()->pMethods->xSync(f->Real(), flags);
    if (rc == SQLITE_OK) f->vfs->FlushInside();
    inside = {Record::Kind::Mark, -1, true};
    return rc;
  }
  static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Of(file)->Real()->pMethods->xFileSize(Of(file)->Real(), size);
  }
  static int Lock(sqlite3_file* file, int level) {
    return Of(file)->Real()->pMethods->xLock(Of(file)->Real(), level);
  }
  static int Unlock(sqlite3_file* file, int level) {
    return Of(file)->Real()->pMethods->xUnlock(Of(file)->Real(), level);
  }
  static int CheckReservedLock(sqlite3_file* file, int* out) {
    return Of(file)->Real()->pMethods->xCheckReservedLock(Of(file)->Real(), out);
  }
  static int FileControl(sqlite3_file* file, int op, void* arg) {
    return Of(file)->Real()->pMethods->xFileControl(Of(file)->Real(), op, arg);
  }
  static int SectorSize(sqlite3_file* file) {
    return Of(file)->Real()->pMethods->xSectorSize(Of(file)->Real());
  }
  static int DeviceCharacteristics(sqlite3_file* file) {
    return Of(file)->Real()->pMethods->xDeviceCharacteristics(Of(file)->Real());
  }
  static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Of(file)->Real()->pMethods->xShmMap(Of(file)->Real(), region, size, extend, out);
  }
  static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Of(file)->Real()->pMethods->xShmLock(Of(file)->Real(), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* file) { Of(file)->Real()->pMethods->xShmBarrier(Of(file)->Real()); }
  static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Of(file)->Real()->pMethods->xShmUnmap(Of(file)->Real(), deleteFlag);
  }
  static int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Of(file)->Real()->pMethods->xFetch(Of(file)->Real(), offset, amount, out);
  }
  static int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* at) {
    return Of(file)->Real()->pMethods->xUnfetch(Of(file)->Real(), offset, at);
  }

  static constexpr sqlite3_io_methods kMethods = {3,
                                                  &Close,
                                                  &Read,
                                                  &Write,
                                                  &Truncate,
                                                  &Sync,
                                                  &FileSize,
                                                  &Lock,
                                                  &Unlock,
                                                  &CheckReservedLock,
                                                  &FileControl,
                                                  &SectorSize,
                                                  &DeviceCharacteristics,
                                                  &ShmMap,
                                                  &ShmLock,
                                                  &ShmBarrier,
                                                  &ShmUnmap,
                                                  &Fetch,
                                                  &Unfetch};

  static inline PowerCutVfs* active = nullptr;
  sqlite3_vfs* real = nullptr;
  sqlite3_vfs shim{};
  OpenDirectoryFn originalOpenDirectory = nullptr;

  mutable std::mutex mutex;
  std::vector<Record> log;
  std::vector<std::string> paths;
  bool diskFull = false;
  int failingWrites = 0;
  int refused = 0;
};

}  // namespace platform::store::testing
