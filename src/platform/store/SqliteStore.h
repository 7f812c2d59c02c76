#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::store {

// The store kept in a SQLite file. A background writer commits the frames' batches in frame order,
// WAL with synchronous FULL, so a crash leaves the file at the end of some whole frame. Batches that
// queued up while the disk was busy share one transaction.
class SqliteStore final : public PrefStore {
 public:
  static constexpr const char* kFileName = "prefs.db";  // in the data folder

  // Opens or creates the store file (a new file 0600, its folder 0700). A file SQLite reports as
  // corrupt or not a database, or that fails PRAGMA integrity_check, is renamed aside to
  // "<name>.corrupt-YYYYMMDD-HHMMSS" (with a counter if that exists), logged with both paths, and a
  // fresh store is created in its place: the game keeps running. Returns nullptr, logged, and leaves
  // the file where it is when it is locked by another process, cannot be opened for a reason that is
  // not damage (permissions, the disk), or when even a fresh file cannot be created.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file);

  // What `greyzone prefs` shows: the saved entries, read without writing anything in the folder
  // (no journal, no recovery, no file moved aside). Missing only when there is no such file; a
  // path that cannot be looked up (a folder that may not be searched, a data folder that is a file)
  // is CannotRead, with the reason.
  struct Saved {
    enum class Status { Read, Missing, Damaged, CannotRead };
    Status status = Status::Missing;
    std::vector<Entry> entries;  // sorted by key
    int unreadable = 0;          // rows no writer of ours produces, skipped
    std::string why;             // for Damaged and CannotRead
  };
  [[nodiscard]] static Saved ReadSaved(const std::filesystem::path& file);

  // The rows of the prefs table of an open database, decoded; a row no writer of ours produces (a
  // key that is not text, an unknown type, a value of the wrong kind or out of range) is skipped and
  // counted in `unreadable`. False, with `why`, when the table cannot be read at all.
  [[nodiscard]] static bool ReadEntries(sqlite3* db, std::vector<Entry>& entries, int& unreadable,
                                        std::string& why);
  static constexpr const char* kSchema =
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
      "WITHOUT ROWID";
  ~SqliteStore() override;  // hands over the last changes, drains, joins the writer

  void EndFrame() override;
  // Also waits for a checkpoint the writer is making, so the writer is still when it returns, and
  // retries a batch that failed to commit, a few times a frame's time apart as the frames would; if
  // every try fails it returns (logged) rather than waiting for a disk that may never have room,
  // and the changes stay queued for the next frames.
  void Drain() override;

  // Batches (changed frames) committed so far, and those handed over but not yet durable.
  [[nodiscard]] std::uint64_t CommittedBatches() const { return committed.load(); }
  [[nodiscard]] std::uint64_t UnsavedBatches();
  // Called on the thread that runs the frames, once each time saving starts failing (not again for
  // every retry), with what the log says: the command prints it, the window shows it as a notice.
  void OnSaveProblem(std::function<void(const std::string& message)> handler) {
    saveProblem = std::move(handler);
  }
  [[nodiscard]] const std::filesystem::path& File() const { return file; }

 private:
  struct CloseDb {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStmt {
    void operator()(sqlite3_stmt* stmt) const;
  };
  using Db = std::unique_ptr<sqlite3, CloseDb>;
  using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;
  using Batch = std::vector<Entry>;

  SqliteStore(std::filesystem::path file, Db db, Stmt upsert, Stmt upsertMany, std::vector<Entry> saved,
              int userVersion);
  [[nodiscard]] static std::unique_ptr<SqliteStore> TryOpen(const std::filesystem::path& file,
                                                            std::string& why);
  void WriterLoop();
  // One transaction for the given batches, applied in order; an empty string on success.
  [[nodiscard]] std::string Commit(const std::vector<Batch>& batches);
  // Between commits, on the writer thread: the log copied into the database and started over.
  void Checkpoint();
  // Logs the writer's news on the calling thread (so it reaches the engine's log) and, with `retry`,
  // re-arms a retry of a failed commit.
  void ReportWriter(bool retry);

  std::filesystem::path file;
  Db db;            // used only by the writer thread once it runs
  Stmt upsert;      // one row
  Stmt upsertMany;  // kRowsPerUpsert rows

  std::mutex mutex;
  std::condition_variable wake;     // the writer waits on it
  std::condition_variable settled;  // Drain waits on it
  // Guarded by mutex.
  std::deque<Batch> queue;  // handed over, not yet taken by the writer
  std::uint64_t handedOver = 0;
  std::uint64_t failures = 0;
  bool waitingForRetry = false;  // the last commit failed; its batches are back in the queue
  bool failing = false;          // since the first failure of a run, so the run is logged once
  bool stopping = false;
  bool checkpointing = false;  // Drain waits for it too, so the writer is still when Drain returns
  std::string writerError;     // to be logged
  bool writerRecovered = false;

  int logPages = 0;                         // in the log after the last commit; writer thread only
  const int userVersion;                    // rewritten unchanged to start the log over
  std::atomic<std::uint64_t> committed{0};  // written under mutex
  std::atomic<bool> attention{false};       // the main thread has something to log or retry
  std::function<void(const std::string&)> saveProblem;
  std::thread writer;  // last: starts once everything above exists
};

}  // namespace platform::store
