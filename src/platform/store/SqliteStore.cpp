#include "platform/store/SqliteStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <limits>
#include <utility>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"

namespace platform::store {
namespace fs = std::filesystem;
using platform::core::Log;

namespace {
// The type column; the value column holds an INTEGER, the float's bit pattern as an INTEGER (so every
// float, NaN included, comes back with the same bits), or TEXT.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

// Rows per upsert statement: a statement's own cost is about that of a row, so a frame that changed
// many keys writes them in groups.
constexpr int kRowsPerUpsert = 32;
constexpr int kBusyTimeoutMs = 2000;
// Drain's tries after a failed commit, a frame's time apart.
constexpr int kDrainRetries = 3;
constexpr auto kRetryPause = std::chrono::milliseconds(16);
// Once the log holds kCheckpointPages pages the writer, with no frame waiting, copies it into the
// database and starts it over (see Checkpoint), so after the first lap a commit rewrites pages in
// place: its fsync need not also commit a new file size. A writer that never runs out of frames
// checkpoints anyway at four times that. The limit only trims a log that grew past its working
// size (about 400 KiB).
constexpr int kCheckpointPages = 100;
constexpr const char* kLogReuse = "PRAGMA journal_size_limit=1048576";

// The primary result code of the last failure while opening: a store that another process holds
// locked is in use, not damaged, and must not be moved aside.
thread_local int lastOpenError = SQLITE_OK;

std::string ErrorOf(sqlite3* db, std::string_view what) {
  lastOpenError = sqlite3_errcode(db) & 0xff;
  return std::string(what) + ": " + sqlite3_errmsg(db);
}

bool InUseElsewhere() {
  return lastOpenError == SQLITE_BUSY || lastOpenError == SQLITE_LOCKED;
}
// Only what SQLite itself calls damage goes aside; a permission or disk error is no fault of the file.
bool Damaged() {
  return lastOpenError == SQLITE_CORRUPT || lastOpenError == SQLITE_NOTADB;
}

bool Exec(sqlite3* db, const char* sql, std::string& why) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  why = ErrorOf(db, sql);
  return false;
}

// The first column of the first row of a pragma, or false with `why`.
bool PragmaText(sqlite3* db, const char* sql, std::string& text, std::string& why) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    why = ErrorOf(db, sql);
    return false;
  }
  const int rc = sqlite3_step(raw);
  if (rc == SQLITE_ROW) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    text = chars != nullptr ? chars : "";
  } else if (rc != SQLITE_DONE) {
    why = ErrorOf(db, sql);
  }
  sqlite3_finalize(raw);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

std::string ColumnString(sqlite3_stmt* stmt, int column) {
  const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return chars != nullptr ? std::string(chars, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                          : std::string();
}

// A row as the writer wrote it, or false for one that no writer of ours produces.
bool DecodeRow(sqlite3_stmt* stmt, Entry& entry) {
  if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) return false;
  entry.key = ColumnString(stmt, 0);
  const int valueType = sqlite3_column_type(stmt, 2);
  const sqlite3_int64 number = sqlite3_column_int64(stmt, 2);
  switch (static_cast<StoredType>(sqlite3_column_int(stmt, 1))) {
    case StoredType::Int:
      if (valueType != SQLITE_INTEGER || number < std::numeric_limits<int>::min() ||
          number > std::numeric_limits<int>::max())
        return false;
      entry.value = static_cast<int>(number);
      return true;
    case StoredType::Float:
      if (valueType != SQLITE_INTEGER || number < 0 || number > std::numeric_limits<std::uint32_t>::max())
        return false;
      entry.value = std::bit_cast<float>(static_cast<std::uint32_t>(number));
      return true;
    case StoredType::String:
      if (valueType != SQLITE_TEXT) return false;
      entry.value = ColumnString(stmt, 2);
      return true;
  }
  return false;
}

// Rows in one statement are applied in order, so a key given twice ends with its later value.
std::string UpsertSql(int rows) {
  std::string sql = "INSERT INTO prefs(key, type, value) VALUES";
  for (int row = 0; row < rows; ++row) sql += row == 0 ? "(?, ?, ?)" : ", (?, ?, ?)";
  sql += " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  return sql;
}

// Binds the entry as the given row of an upsert statement; the entry must outlive the step.
void Bind(sqlite3_stmt* stmt, int row, const Entry& entry) {
  const int first = row * 3 + 1;
  sqlite3_bind_text(stmt, first, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&entry.value)) {
    sqlite3_bind_int(stmt, first + 1, static_cast<int>(StoredType::Int));
    sqlite3_bind_int64(stmt, first + 2, *i);
  } else if (const float* f = std::get_if<float>(&entry.value)) {
    sqlite3_bind_int(stmt, first + 1, static_cast<int>(StoredType::Float));
    sqlite3_bind_int64(stmt, first + 2, std::bit_cast<std::uint32_t>(*f));
  } else {
    const auto& s = std::get<std::string>(entry.value);
    sqlite3_bind_int(stmt, first + 1, static_cast<int>(StoredType::String));
    sqlite3_bind_text(stmt, first + 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
}

}  // namespace

bool SqliteStore::ReadEntries(sqlite3* db, std::vector<Entry>& saved, int& unreadable, std::string& why) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr) != SQLITE_OK) {
    why = ErrorOf(db, "read");
    return false;
  }
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
    Entry entry;
    if (DecodeRow(raw, entry))
      saved.push_back(std::move(entry));
    else
      ++unreadable;
  }
  sqlite3_finalize(raw);
  if (step != SQLITE_DONE) {
    why = ErrorOf(db, "read");
    return false;
  }
  return true;
}

namespace {

// Whether a path is there. Only "no such file" is missing: a folder that may not be searched, a
// data folder that is a file or a failing disk is an error, with `why`.
enum class Presence { There, Missing, Unknown };
Presence PresenceOf(const fs::path& path, std::string& why) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) return Presence::There;
  if (errno == ENOENT) return Presence::Missing;
  why = std::string("cannot look it up: ") + std::strerror(errno);
  return Presence::Unknown;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

// "<name>.corrupt-YYYYMMDD-HHMMSS", then "-1", "-2" … if that is taken.
fs::path AsidePath(const fs::path& file) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const fs::path base = WithSuffix(file, std::string(".corrupt-") + stamp);
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n)
    candidate = WithSuffix(WithSuffix(base, "-"), std::to_string(n));
  return candidate;
}

// The journal files go with the database: a WAL holds the latest commits, and next to a fresh file
// SQLite would delete it. The shared-memory index is rebuilt from the WAL, so it is dropped.
bool MoveAside(const fs::path& file, const fs::path& aside, std::error_code& ec) {
  fs::rename(file, aside, ec);
  if (ec) return false;
  for (const char* journal : {"-wal", "-journal"}) {
    const fs::path from = WithSuffix(file, journal);
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(from, ignored))) continue;
    if (fs::file_size(from, ignored) > 0) fs::rename(from, WithSuffix(aside, journal), ignored);
    fs::remove(from, ignored);
  }
  std::error_code ignored;
  fs::remove(WithSuffix(file, "-shm"), ignored);
  return true;
}

// A file the game creates is owner-only: the store is the player's alone. The mode of a file that is
// already there is the player's choice (a store made read-only on purpose stays so).
bool CreateOwnerOnly(const fs::path& file, std::string& why) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(file, ec))) return true;
  const int fd = ::open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return true;
    why = std::string("cannot create the file: ") + std::strerror(errno);
    return false;
  }
  ::close(fd);
  // The new name must survive a power cut as well as what is later written under it.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}
}  // namespace

void SqliteStore::CloseDb::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void SqliteStore::FinalizeStmt::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file) {
  std::error_code ec;
  std::string why;
  if (!core::PrepareDataFolder(file.parent_path(), why)) {
    Log::Error("preference store: " + why);
    return nullptr;
  }

  lastOpenError = SQLITE_OK;
  if (auto store = TryOpen(file, why)) return store;
  if (InUseElsewhere()) {
    Log::Error("preference store: " + file.string() + " is in use by another process (" + why +
               "); it is left as it is and not opened");
    return nullptr;
  }
  if (!fs::exists(fs::symlink_status(file, ec))) {
    Log::Error("preference store: cannot create " + file.string() + ": " + why);
    return nullptr;
  }
  if (!Damaged()) {
    Log::Error("preference store: cannot write " + file.string() + " (" + why +
               "); it is not damaged, so it is left where it is and not opened");
    return nullptr;
  }
  const fs::path aside = AsidePath(file);
  if (!MoveAside(file, aside, ec)) {
    Log::Error("preference store: " + file.string() + " cannot be read (" + why + ") nor moved aside to " +
               aside.string() + ": " + ec.message());
    return nullptr;
  }
  Log::Error("preference store: " + file.string() + " cannot be read (" + why + "); moved it aside to " +
             aside.string() + " and started a fresh store");
  std::string freshWhy;
  if (auto store = TryOpen(file, freshWhy)) return store;
  Log::Error("preference store: cannot create a fresh " + file.string() + ": " + freshWhy);
  return nullptr;
}

SqliteStore::Saved SqliteStore::ReadSaved(const fs::path& file) {
  Saved out;
  std::error_code ec;
  const auto cannotLookUp = [&](std::string why) {
    out.status = Saved::Status::CannotRead;
    out.why = std::move(why);
    return out;
  };
  std::string why;
  switch (PresenceOf(file, why)) {
    case Presence::Missing:
      return out;
    case Presence::Unknown:
      return cannotLookUp(why);
    case Presence::There:
      break;
  }
  // Without a log beside it the file is all there is: "immutable" reads it without locks, journal or
  // shared-memory files. With a log the latest commits are in it, and even a read-only connection
  // writes to the shared-memory index beside it, so the two files are read from a private copy.
  const fs::path log = WithSuffix(file, "-wal");
  const Presence logPresence = PresenceOf(log, why);
  if (logPresence == Presence::Unknown) return cannotLookUp("its log " + log.string() + ": " + why);
  const bool hasLog = logPresence == Presence::There;
  fs::path source = file;
  struct PrivateCopy {
    fs::path folder;
    ~PrivateCopy() {
      std::error_code ignored;
      if (!folder.empty()) fs::remove_all(folder, ignored);
    }
  } copy;
  if (hasLog) {
    std::string pattern = (fs::temp_directory_path(ec) / "greyzone-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      out.status = Saved::Status::CannotRead;
      out.why = std::string("cannot make a private copy: ") + std::strerror(errno);
      return out;
    }
    copy.folder = pattern;
    source = copy.folder / file.filename();
    fs::copy_file(file, source, ec);
    if (!ec) fs::copy_file(log, WithSuffix(source, "-wal"), ec);
    if (ec) {
      out.status = Saved::Status::CannotRead;
      out.why = "cannot make a private copy: " + ec.message();
      return out;
    }
  }
  std::string uri = "file:";
  for (const char c : fs::absolute(source, ec).string()) {
    if (c == '?' || c == '#' || c == '%')
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else
      uri += c;
  }
  uri += hasLog ? "?mode=ro" : "?mode=ro&immutable=1";
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  Db db(raw);
  lastOpenError = SQLITE_OK;
  const auto failed = [&](std::string why) {
    out.status = Damaged() ? Saved::Status::Damaged : Saved::Status::CannotRead;
    out.why = std::move(why);
    out.entries.clear();
    return out;
  };
  if (rc != SQLITE_OK) return failed(raw != nullptr ? ErrorOf(raw, "open") : "open: out of memory");
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  std::string check;
  if (!PragmaText(db.get(), "PRAGMA integrity_check", check, why)) return failed(why);
  if (check != "ok") {
    lastOpenError = SQLITE_CORRUPT;
    return failed("integrity check: " + check);
  }
  std::string table;
  if (!PragmaText(db.get(), "SELECT name FROM sqlite_schema WHERE name = 'prefs'", table, why))
    return failed(why);
  if (!table.empty() && !ReadEntries(db.get(), out.entries, out.unreadable, why)) return failed(why);
  std::sort(out.entries.begin(), out.entries.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
  out.status = Saved::Status::Read;
  return out;
}

std::unique_ptr<SqliteStore> SqliteStore::TryOpen(const fs::path& file, std::string& why) {
  if (!CreateOwnerOnly(file, why)) return nullptr;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) {
    why = raw != nullptr ? ErrorOf(raw, "open") : "open: out of memory";
    return nullptr;
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  // A file that fails the checks is kept as it is for recovery: no checkpoint into it on close.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::string check;
  if (!PragmaText(db.get(), "PRAGMA integrity_check", check, why)) return nullptr;
  if (check != "ok") {
    lastOpenError = SQLITE_CORRUPT;
    why = "integrity check: " + check;
    return nullptr;
  }
  std::string mode;
  if (!PragmaText(db.get(), "PRAGMA journal_mode=WAL", mode, why)) return nullptr;
  if (mode != "wal")
    Log::Warning("preference store: " + file.string() + " cannot use WAL (journal mode " + mode +
                 "); commits stay atomic but wait on more syncs");
  if (!Exec(db.get(), "PRAGMA synchronous=FULL", why) || !Exec(db.get(), kLogReuse, why) ||
      !Exec(db.get(), kSchema, why))
    return nullptr;
  int persistLog = 1;
  sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &persistLog);
  std::string version;
  if (!PragmaText(db.get(), "PRAGMA user_version", version, why)) return nullptr;

  std::vector<Entry> saved;
  int unreadable = 0;
  if (!ReadEntries(db.get(), saved, unreadable, why)) return nullptr;
  if (unreadable > 0)
    Log::Warning("preference store: skipped " + std::to_string(unreadable) + " unreadable entries in " +
                 file.string());

  sqlite3_stmt* rawUpsertMany = nullptr;
  if (sqlite3_prepare_v3(db.get(), UpsertSql(kRowsPerUpsert).c_str(), -1, SQLITE_PREPARE_PERSISTENT,
                         &rawUpsertMany, nullptr) != SQLITE_OK) {
    why = ErrorOf(db.get(), "prepare");
    return nullptr;
  }
  Stmt upsertMany(rawUpsertMany);
  sqlite3_stmt* rawUpsert = nullptr;
  if (sqlite3_prepare_v3(db.get(), UpsertSql(1).c_str(), -1, SQLITE_PREPARE_PERSISTENT, &rawUpsert,
                         nullptr) != SQLITE_OK) {
    why = ErrorOf(db.get(), "prepare");
    return nullptr;
  }
  Stmt upsert(rawUpsert);
  // Healthy: a clean close folds the WAL back into the file.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return std::unique_ptr<SqliteStore>(new SqliteStore(file, std::move(db), std::move(upsert),
                                                      std::move(upsertMany), std::move(saved),
                                                      std::atoi(version.c_str())));
}

SqliteStore::SqliteStore(fs::path file, Db db, Stmt upsert, Stmt upsertMany, std::vector<Entry> saved,
                         int userVersion)
    : file(std::move(file)),
      db(std::move(db)),
      upsert(std::move(upsert)),
      upsertMany(std::move(upsertMany)),
      userVersion(userVersion) {
  for (Entry& entry : saved) Load(std::move(entry.key), std::move(entry.value));
  // In place of SQLite's checkpoint inside the commit that fills the log: the writer checkpoints
  // between commits, so a frame's commit syncs the log once.
  sqlite3_wal_hook(
      this->db.get(),
      [](void* store, sqlite3*, const char*, int pages) {
        static_cast<SqliteStore*>(store)->logPages = pages;
        return SQLITE_OK;
      },
      this);
  writer = std::thread([this] { WriterLoop(); });
}

SqliteStore::~SqliteStore() {
  EndFrame();  // what the last frame wrote is kept too
  Drain();
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  writer.join();
  if (const std::uint64_t lost = handedOver - committed.load(); lost > 0)
    Log::Error("preference store: " + std::to_string(lost) + " frames of changes could not be saved to " +
               file.string());
}

std::uint64_t SqliteStore::UnsavedBatches() {
  std::lock_guard lock(mutex);
  return handedOver - committed.load();
}

void SqliteStore::EndFrame() {
  if (attention.load(std::memory_order_relaxed)) ReportWriter(true);
  if (!FrameChanged()) return;
  Batch batch = TakeFrameChanges();
  {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(batch));
    ++handedOver;
  }
  wake.notify_one();
}

void SqliteStore::Drain() {
  {
    std::unique_lock lock(mutex);
    // A failed commit is tried again, as the next frames would try it, a frame's time apart; a disk
    // that keeps failing through all the tries is left to later frames (or reported lost at close).
    for (int tries = 0;; ++tries) {
      if (waitingForRetry) {
        waitingForRetry = false;
        wake.notify_one();
      }
      const std::uint64_t failuresBefore = failures;
      settled.wait(lock, [&] {
        return (committed.load() == handedOver && !checkpointing) || failures != failuresBefore;
      });
      if (committed.load() == handedOver || tries == kDrainRetries) break;
      lock.unlock();
      std::this_thread::sleep_for(kRetryPause);
      lock.lock();
    }
  }
  // Reports without re-arming: the writer stays put until the next frame, so what Drain saw holds
  // when it returns (a caller asks UnsavedBatches next).
  if (attention.load()) ReportWriter(false);
}

void SqliteStore::ReportWriter(bool retry) {
  std::string error;
  bool recovered = false;
  {
    std::lock_guard lock(mutex);
    attention.store(false);
    error = std::exchange(writerError, {});
    recovered = std::exchange(writerRecovered, false);
    if (waitingForRetry) {
      if (retry) {
        waitingForRetry = false;
        wake.notify_one();
      } else {
        attention.store(true);  // the next frame re-arms it
      }
    }
  }
  if (!error.empty()) {
    const std::string message = "preference store: cannot save to " + file.string() + " (" + error +
                                "); the changes stay queued and are tried again";
    Log::Error(message);
    if (saveProblem) saveProblem(message);
  }
  if (recovered) Log::Info("preference store: saving to " + file.string() + " works again");
}

void SqliteStore::WriterLoop() {
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [&] { return stopping || (!queue.empty() && !waitingForRetry); });
    if (queue.empty() || waitingForRetry) return;  // stopping, and nothing that may be written now
    // Whatever queued up while the last commit waited on the disk goes in one transaction: the file
    // still only ever holds the state after a whole frame, and a slow disk does not fall further
    // behind with every frame.
    std::vector<Batch> batches(std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.end()));
    queue.clear();
    lock.unlock();
    std::string error = Commit(batches);
    lock.lock();
    if (error.empty()) {
      committed.fetch_add(batches.size());
      if (failing) {
        failing = false;
        writerRecovered = true;
        attention.store(true);
      }
      if (logPages >= kCheckpointPages && (queue.empty() || logPages >= 4 * kCheckpointPages)) {
        checkpointing = true;
        settled.notify_all();
        lock.unlock();
        Checkpoint();
        lock.lock();
        checkpointing = false;
      }
    } else {
      for (auto it = batches.rbegin(); it != batches.rend(); ++it) queue.push_front(std::move(*it));
      waitingForRetry = true;
      ++failures;
      if (!failing) writerError = std::move(error);
      failing = true;
      attention.store(true);
    }
    settled.notify_all();
  }
}

// Copies the log into the database and, when all of it went, starts the log over with a write of
// its own (the version number, unchanged): a log that starts over syncs its new header before its
// first commit, and this way that is not a frame's commit. A step that fails leaves the log as it
// is; the next commit or checkpoint goes on from there.
void SqliteStore::Checkpoint() {
  int logged = 0, copied = 0;
  if (sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) !=
          SQLITE_OK ||
      logged != copied)
    return;
  const std::string restart = "PRAGMA user_version=" + std::to_string(userVersion);
  if (sqlite3_exec(db.get(), restart.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK &&
      sqlite3_get_autocommit(db.get()) == 0)
    sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

std::string SqliteStore::Commit(const std::vector<Batch>& batches) {
  sqlite3* const handle = db.get();
  const auto fail = [&](std::string_view what) {
    std::string error = ErrorOf(handle, what);
    for (sqlite3_stmt* stmt : {upsert.get(), upsertMany.get()}) {
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
    }
    if (sqlite3_get_autocommit(handle) == 0) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    return error;
  };
  const auto run = [](sqlite3_stmt* stmt) {
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    return done;
  };

  std::vector<const Entry*> rows;
  for (const Batch& batch : batches)
    for (const Entry& entry : batch) rows.push_back(&entry);
  if (sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("begin");
  std::size_t next = 0;
  for (; rows.size() - next >= kRowsPerUpsert; next += kRowsPerUpsert) {
    for (int row = 0; row < kRowsPerUpsert; ++row) Bind(upsertMany.get(), row, *rows[next + row]);
    if (!run(upsertMany.get())) return fail("write");
  }
  for (; next < rows.size(); ++next) {
    Bind(upsert.get(), 0, *rows[next]);
    if (!run(upsert.get())) return fail("write");
  }
  sqlite3_clear_bindings(upsert.get());
  sqlite3_clear_bindings(upsertMany.get());
  if (sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit");
  return {};
}

}  // namespace platform::store
