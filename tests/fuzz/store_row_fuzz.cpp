// Any rows in the store's table, of any SQLite type in any column, as a damaged or foreign file may
// hold them: decoding never crashes, and every row is either an entry or counted as unreadable.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"

namespace {
using platform::store::SqliteStore;

// Reads the fuzz bytes front to back; runs dry as zeros.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
  [[nodiscard]] bool Empty() const { return at >= size; }
  std::uint8_t Byte() { return at < size ? data[at++] : 0; }
  std::int64_t Int64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | Byte();
    return static_cast<std::int64_t>(v);
  }
  std::string Text() {
    const std::size_t n = Byte() % 24;
    std::string s;
    for (std::size_t i = 0; i < n && !Empty(); ++i) s += static_cast<char>(Byte());
    return s;
  }

 private:
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
};

// Binds one column as the next byte says: integer, real, text, blob or null.
void BindAny(sqlite3_stmt* stmt, int column, Bytes& in) {
  switch (in.Byte() % 5) {
    case 0:
      sqlite3_bind_int64(stmt, column, in.Int64());
      break;
    case 1: {
      const std::int64_t bits = in.Int64();
      double d = 0;
      std::memcpy(&d, &bits, sizeof d);
      sqlite3_bind_double(stmt, column, d);
      break;
    }
    case 2: {
      const std::string s = in.Text();
      sqlite3_bind_text(stmt, column, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      break;
    }
    case 3: {
      const std::string s = in.Text();
      sqlite3_bind_blob(stmt, column, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      break;
    }
    default:
      sqlite3_bind_null(stmt, column);
      break;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) __builtin_trap();
  if (sqlite3_exec(db, SqliteStore::kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) __builtin_trap();
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)", -1, &insert,
                     nullptr);
  Bytes in(data, size);
  while (!in.Empty()) {
    for (int column = 1; column <= 3; ++column) BindAny(insert, column, in);
    sqlite3_step(insert);  // NOT NULL refuses some rows; the rest are what a file could hold
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  int rows = 0;
  sqlite3_exec(
      db, "SELECT count(*) FROM prefs",
      [](void* count, int, char** values, char**) {
        *static_cast<int*>(count) = values[0] ? std::atoi(values[0]) : 0;
        return 0;
      },
      &rows, nullptr);
  std::vector<platform::store::Entry> entries;
  int unreadable = 0;
  std::string why;
  if (!SqliteStore::ReadEntries(db, entries, unreadable, why)) __builtin_trap();
  if (static_cast<int>(entries.size()) + unreadable != rows) __builtin_trap();
  sqlite3_close(db);
  return 0;
}
