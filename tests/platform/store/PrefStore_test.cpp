/*
 * Runs one set of rules for typed keys and values against two stores, one in memory and one on
 * SQLite. SetUp opens the store named by the test parameter and puts a function beside it that
 * counts committed batches, so the test bodies don't need to know which store they have. Writes
 * can be read back at once, while EndFrame turns the changes since the last frame into one batch,
 * or into none if nothing changed.
 */
#include "platform/store/PrefStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestFolder.h"

namespace platform::store {
namespace {

// The table's rules hold for every store; each test runs on the memory store and on the SQLite store.
enum class Kind { Memory, Sqlite };
// gtest finds this by argument-dependent lookup and uses it in failure messages, which would
// otherwise show the enum as a bare number or bytes.
void PrintTo(Kind kind, std::ostream* out) {
  *out << (kind == Kind::Memory ? "memory store" : "SQLite store");
}

class PrefStoreTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    if (GetParam() == Kind::Memory) {
      auto memory = std::make_unique<MemoryStore>();
      // The raw pointer is taken before the move. Moving the unique_ptr leaves the object where it
      // is, so the pointer is good as long as store owns it.
      batches = [m = memory.get()] { return m->CommittedBatches(); };
      store = std::move(memory);
    } else {
      auto sqlite = SqliteStore::Open(folder / "prefs.db");
      // A fatal failure in SetUp makes gtest skip the test body, so the tests can use store
      // without a null check.
      ASSERT_NE(sqlite, nullptr);
      batches = [s = sqlite.get()] {
        // The SQLite store commits after EndFrame has returned, so the count is read only once the
        // queue is empty.
        s->Drain();
        return s->CommittedBatches();
      };
      store = std::move(sqlite);
    }
  }

  // Members are destroyed in reverse order, so the store closes while its folder object still
  // exists.
  testing::StoreTestFolder folder;
  std::unique_ptr<PrefStore> store;
  std::function<std::uint64_t()> batches;
};

// The suffixes become part of the test names, where gtest takes no spaces, so the texts of PrintTo
// can't serve here.
INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreTest, ::testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const auto& info) { return info.param == Kind::Memory ? "Memory" : "Sqlite"; });

TEST_P(PrefStoreTest, NeverWrittenKeyReadsAsAbsentOrTheGivenDefault) {
  EXPECT_EQ(store->GetInt("LevelCount"), 0);
  EXPECT_EQ(store->GetInt("LevelCount", 7), 7);
  EXPECT_EQ(store->GetFloat("date"), 0.0f);
  EXPECT_EQ(store->GetFloat("date", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("energyTime"), "");
  EXPECT_EQ(store->GetString("energyTime", "none"), "none");
  // The reads above, with and without a default, must not have created the key.
  EXPECT_FALSE(store->HasKey("LevelCount"));
}

// A key read with a type it was not written with gives the reader's default, never a converted value.
TEST_P(PrefStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
  store->SetInt("i", 5);
  store->SetFloat("f", 0.6f);
  store->SetString("s", "12");

  EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("i", "x"), "x");
  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetString("f", "x"), "x");
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
  // A read with the wrong type must leave the key in place.
  for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(store->HasKey(key)) << key;

  // Rewriting with another type replaces the old value.
  store->SetFloat("i", 1.5f);
  EXPECT_EQ(store->GetInt("i", -1), -1);
  EXPECT_EQ(store->GetFloat("i"), 1.5f);
}

TEST_P(PrefStoreTest, KeysAreCaseSensitiveAndExact) {
  store->SetInt("cash", 200);
  EXPECT_EQ(store->GetInt("Cash"), 0);
  EXPECT_FALSE(store->HasKey("Cash"));
  EXPECT_FALSE(store->HasKey("cash "));
  store->SetInt("Cash", 5);
  EXPECT_EQ(store->GetInt("cash"), 200);
  EXPECT_EQ(store->GetInt("Cash"), 5);
}

TEST_P(PrefStoreTest, WritesAreVisibleAtOnceAndOneFrameIsOneBatch) {
  store->SetInt("gold", 1);
  store->SetInt("gold", 2);
  store->SetInt("gold", 3);
  store->SetString("spinTime", "1/2/2025 3:04:05 PM");
  EXPECT_EQ(store->GetInt("gold"), 3);
  // The four writes are readable but still uncommitted. EndFrame then makes one batch of them,
  // although gold was written three times.
  EXPECT_EQ(batches(), 0u);
  store->EndFrame();
  EXPECT_EQ(batches(), 1u);
  store->EndFrame();  // nothing changed
  EXPECT_EQ(batches(), 1u);
}

// The write that sets the starting value, the write under test, and whether the second must lead
// to a batch.
struct WriteCase {
  const char* name;
  std::function<void(PrefStore&)> first;
  std::function<void(PrefStore&)> second;
  bool changes;
};

// "Unchanged" is same type and same bits: the only writes that may be skipped.
TEST_P(PrefStoreTest, OnlyAChangedValueMakesABatch) {
  // A NaN is unequal to itself, so comparing with == would save this one again each time. The zero
  // row is the opposite: 0.0f == -0.0f holds, yet the bits differ and the write must count.
  const float nan = std::bit_cast<float>(std::uint32_t{0x7fc01234});
  const WriteCase cases[] = {
      {"same int", [](PrefStore& s) { s.SetInt("k", 5); }, [](PrefStore& s) { s.SetInt("k", 5); }, false},
      {"same float", [](PrefStore& s) { s.SetFloat("k", 0.6f); }, [](PrefStore& s) { s.SetFloat("k", 0.6f); },
       false},
      {"same NaN", [=](PrefStore& s) { s.SetFloat("k", nan); }, [=](PrefStore& s) { s.SetFloat("k", nan); },
       false},
      {"same string", [](PrefStore& s) { s.SetString("k", "a"); },
       [](PrefStore& s) { s.SetString("k", "a"); }, false},
      {"other int", [](PrefStore& s) { s.SetInt("k", 5); }, [](PrefStore& s) { s.SetInt("k", 6); }, true},
      {"zero to minus zero", [](PrefStore& s) { s.SetFloat("k", 0.0f); },
       [](PrefStore& s) { s.SetFloat("k", -0.0f); }, true},
      {"int 0 to float 0", [](PrefStore& s) { s.SetInt("k", 0); },
       [](PrefStore& s) { s.SetFloat("k", 0.0f); }, true},
      {"empty string to int 0", [](PrefStore& s) { s.SetString("k", ""); },
       [](PrefStore& s) { s.SetInt("k", 0); }, true},
      {"other string", [](PrefStore& s) { s.SetString("k", "a"); },
       [](PrefStore& s) { s.SetString("k", "ab"); }, true},
  };
  std::uint64_t expected = 0;
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.first(*store);
    store->EndFrame();
    // The baseline is taken after the first write is committed, so only the second write can move
    // the count.
    expected = batches();
    c.second(*store);
    store->EndFrame();
    EXPECT_EQ(batches(), expected + (c.changes ? 1 : 0));
    // No case uses this value, so the next row's first write is a real change whatever this row
    // left behind.
    store->SetString("k", "reset");
    store->EndFrame();
  }
}

TEST_P(PrefStoreTest, EntriesListEveryKeySortedWithItsType) {
  store->SetInt("b", 2);
  store->SetString("a", "x");
  store->SetFloat("B", 0.5f);
  store->SetInt("b", 3);
  const auto entries = store->Entries();
  ASSERT_EQ(entries.size(), 3u);
  // The order is by bytes, not by alphabet: "B" is 0x42 and comes before "a", 0x61. The key b was
  // written twice but has one entry with the later value.
  EXPECT_EQ(entries[0].key, "B");
  EXPECT_EQ(entries[0].value, Value(0.5f));
  EXPECT_EQ(entries[1].key, "a");
  EXPECT_EQ(entries[1].value, Value(std::string("x")));
  EXPECT_EQ(entries[2].key, "b");
  EXPECT_EQ(entries[2].value, Value(3));
}

}  // namespace
}  // namespace platform::store
