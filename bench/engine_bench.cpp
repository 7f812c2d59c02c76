// Engine benchmarks. Each part of the engine keeps its benchmarks, and their helpers, in a block of
// its own below.
#include <benchmark/benchmark.h>

// ======================================================================================================
// Preference store
//
// Goals: a read and an unchanged write at most 30 ns; the main thread's EndFrame after 10 changed keys
// at most 5 µs; a frame durable in about one fsync (compare BM_StoreDurableFrame with BM_RawFsync).
// BM_XmlRewrite200Keys is the usual way games save such a store, for the ratio with BM_StoreDurableFrame.
// Files go to a folder under /tmp, removed at exit.
// ======================================================================================================
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace store_bench {
namespace fs = std::filesystem;
using platform::store::Entry;
using platform::store::MemoryStore;
using platform::store::PrefStore;
using platform::store::SqliteStore;

constexpr int kSavedKeys = 200;  // about what the game keeps

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = "/tmp/gz-store-bench-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  fs::path path;
};

// A file of its own for each benchmark, new each time it is opened.
fs::path FreshFile(const std::string& name) {
  static const BenchFolder folder;
  fs::path file = folder.path / name;
  for (const char* suffix : {"", "-wal", "-shm", ".tmp"}) fs::remove(fs::path(file) += suffix);
  return file;
}

const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> made;
    for (int i = 0; i < kSavedKeys; ++i) {
      std::string key = "L";
      key += std::to_string(i);
      key += "S";
      key += std::to_string(i % 3);
      made.push_back(std::move(key));
    }
    return made;
  }();
  return keys;
}

// The k-th key that Fill makes an int.
const std::string& IntKey(int k) {
  return Keys()[static_cast<std::size_t>(k) * 4 + 2];
}

// Ints, floats and strings, as the game's table mixes them.
void Fill(PrefStore& store, int round) {
  const auto& keys = Keys();
  for (int i = 0; i < kSavedKeys; ++i) {
    switch (i % 4) {
      case 0:
        store.SetFloat(keys[i], 1.7672256e9f + static_cast<float>(round) * 128.0f);
        break;
      case 1:
        store.SetString(keys[i], "1/2/2026 3:04:" + std::to_string(round % 60) + " PM");
        break;
      default:
        store.SetInt(keys[i], round + i);
        break;
    }
  }
}

std::unique_ptr<SqliteStore> OpenFilled(const std::string& name) {
  auto store = SqliteStore::Open(FreshFile(name));
  if (store == nullptr) return nullptr;
  Fill(*store, 0);
  store->EndFrame();
  store->Drain();
  return store;
}

void BM_StoreGetInt(benchmark::State& state) {
  MemoryStore store;
  Fill(store, 0);
  const auto& keys = Keys();
  std::size_t i = 2;  // an int key
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt(keys[i]));
    i = (i + 4) % kSavedKeys;
  }
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreGetString(benchmark::State& state) {
  MemoryStore store;
  Fill(store, 0);
  const auto& keys = Keys();
  std::size_t i = 1;  // a string key
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetString(keys[i]));
    i = (i + 4) % kSavedKeys;
  }
}
BENCHMARK(BM_StoreGetString);

void BM_StoreSetIntUnchanged(benchmark::State& state) {
  MemoryStore store;
  Fill(store, 0);
  store.EndFrame();
  const auto& keys = Keys();
  std::size_t i = 2;  // an int key, holding i
  for (auto _ : state) {
    store.SetInt(keys[i], static_cast<int>(i));
    i = (i + 4) % kSavedKeys;
  }
  store.EndFrame();
  if (store.CommittedBatches() != 1) state.SkipWithError("an unchanged write made a batch");
}
BENCHMARK(BM_StoreSetIntUnchanged);

// Baselines of the three rows above: the same keys in a bare std::unordered_map of strings, the
// value read (a string copied out, as the store's GetString returns one) or written unchanged.
std::unordered_map<std::string, std::string> BareTable() {
  MemoryStore store;
  Fill(store, 0);
  std::unordered_map<std::string, std::string> table;
  for (const auto& key : Keys()) table[key] = store.GetString(key);
  return table;
}

void BM_BareMapGet(benchmark::State& state) {
  const auto table = BareTable();
  const auto& keys = Keys();
  std::size_t i = 1;
  const bool copy = state.range(0) != 0;
  for (auto _ : state) {
    const auto it = table.find(keys[i]);
    if (copy) {
      std::string value = it->second;
      benchmark::DoNotOptimize(value);
    } else {
      benchmark::DoNotOptimize(it->second.size());
    }
    i = (i + 4) % kSavedKeys;
  }
}
BENCHMARK(BM_BareMapGet)->ArgName("copy")->Arg(0)->Arg(1);

// Only the EndFrame call is timed; the writer commits on its own thread meanwhile.
void BM_StoreEndFrame10Keys(benchmark::State& state) {
  auto store = OpenFilled("endframe.db");
  if (store == nullptr) return state.SkipWithError("cannot open the store");
  int round = 1;
  for (auto _ : state) {
    for (int k = 0; k < 10; ++k) store->SetInt(IntKey(k), round);
    ++round;
    const auto start = std::chrono::steady_clock::now();
    store->EndFrame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  store->Drain();
}
BENCHMARK(BM_StoreEndFrame10Keys)->UseManualTime();

// From EndFrame until the frame is on the disk, for frames that changed 10 keys and all 200.
void BM_StoreDurableFrame(benchmark::State& state) {
  auto store = OpenFilled("durable.db");
  if (store == nullptr) return state.SkipWithError("cannot open the store");
  const int changed = static_cast<int>(state.range(0));
  int round = 1;
  for (auto _ : state) {
    if (changed >= kSavedKeys) {
      Fill(*store, round);
    } else {
      for (int k = 0; k < changed; ++k) store->SetInt(IntKey(k), round);
    }
    ++round;
    const auto start = std::chrono::steady_clock::now();
    store->EndFrame();
    store->Drain();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["batches"] = static_cast<double>(store->CommittedBatches());
}
BENCHMARK(BM_StoreDurableFrame)->Arg(10)->Arg(kSavedKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor: one small write and fsync on the same disk. Arg 0 rewrites 64 bytes in place; arg 1
// appends a 4 KiB page, as a commit appends a page to the WAL (the file's size changes too).
void BM_RawFsync(benchmark::State& state) {
  const bool append = state.range(0) != 0;
  const fs::path file = FreshFile("raw.bin");
  const int fd = ::open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) return state.SkipWithError("cannot create the file");
  std::vector<char> bytes(append ? 4096 : 64, 'x');
  off_t offset = 0;
  for (auto _ : state) {
    if (::pwrite(fd, bytes.data(), bytes.size(), offset) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0) {
      state.SkipWithError("write failed");
      break;
    }
    if (append) offset += static_cast<off_t>(bytes.size());
  }
  ::close(fd);
}
BENCHMARK(BM_RawFsync)->ArgName("append4k")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Write the whole table as XML to a temporary file, fsync it, rename it over the old one.
bool SaveXml(const std::vector<Entry>& entries, const fs::path& file) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("prefs");
  for (const Entry& entry : entries) {
    pugi::xml_node node = root.append_child("pref");
    node.append_attribute("key") = entry.key.c_str();
    if (const int* i = std::get_if<int>(&entry.value)) {
      node.append_attribute("type") = "int";
      node.append_attribute("value") = *i;
    } else if (const float* f = std::get_if<float>(&entry.value)) {
      node.append_attribute("type") = "float";
      node.append_attribute("value") = *f;
    } else {
      node.append_attribute("type") = "string";
      node.append_attribute("value") = std::get<std::string>(entry.value).c_str();
    }
  }
  const fs::path temporary = fs::path(file) += ".tmp";
  if (!doc.save_file(temporary.c_str())) return false;
  const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced && std::rename(temporary.c_str(), file.c_str()) == 0;
}

void BM_XmlRewrite200Keys(benchmark::State& state) {
  const fs::path file = FreshFile("prefs.xml");
  MemoryStore store;
  int round = 0;
  for (auto _ : state) {
    Fill(store, round++);
    const auto start = std::chrono::steady_clock::now();
    if (!SaveXml(store.Entries(), file)) {
      state.SkipWithError("cannot save the XML file");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_XmlRewrite200Keys)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace store_bench
// ======================================================================================================
// End of the preference store block
// ======================================================================================================

// ======================================================================================================
// Frame loop and routines
//
// Each engine path runs beside its bare baseline in this binary, so the ratio comes from one run:
//   update dispatch  BM_FrameStepTrivialUpdates (ns_per_update)  vs  BM_BareVirtualUpdate/spread:1
//                    goal: at most 1.5x the spread loop
//   routine resume   BM_RoutineResume (ns_per_resume)            vs  BM_BareCoroutineResume/spread:0
//                    goal: at most 3x (spread:1 shows what the routines' own memory costs)
// Read them from a Release build, e.g.
//   engine_bench --benchmark_filter='Update|Resume|EmptyFrame' --benchmark_repetitions=5
//                --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// and take the minima. BM_EmptyFrame is the frame's fixed cost that both engine rows include.
// ======================================================================================================
#include <coroutine>

#include "platform/engine/Engine.h"

namespace frame_bench {
namespace eng = platform::engine;

constexpr double kFrame = 1.0 / 60.0;

struct TrivialUpdate final : eng::Component {
  int frames = 0;
  void Update() override { ++frames; }
};

struct Resumer final : eng::Component {
  long resumes = 0;
  eng::Routine Loop() {
    while (true) {
      ++resumes;
      co_await eng::NextFrame{};
    }
  }
};

benchmark::Counter PerItem(benchmark::State& state, int count) {
  return benchmark::Counter(static_cast<double>(state.iterations()) * count,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The objects a scene of `count` objects with one TrivialUpdate each makes, as the engine lays them out.
std::vector<TrivialUpdate*> MakeUpdaters(int count) {
  std::vector<TrivialUpdate*> made;
  made.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) made.push_back(&eng::GameObject::Create("o").AddComponent<TrivialUpdate>());
  return made;
}

// A frame with nothing in it.
void BM_EmptyFrame(benchmark::State& state) {
  eng::Engine engine;
  for (auto _ : state) engine.Step(static_cast<float>(kFrame));
}
BENCHMARK(BM_EmptyFrame);

// A frame of 10,000 objects with one trivial Update each; reported per Update call.
void BM_FrameStepTrivialUpdates(benchmark::State& state) {
  eng::Engine engine;
  const int count = static_cast<int>(state.range(0));
  MakeUpdaters(count);
  engine.Step(static_cast<float>(kFrame));  // starts
  for (auto _ : state) engine.Step(static_cast<float>(kFrame));
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_update"] = PerItem(state, count);
}
BENCHMARK(BM_FrameStepTrivialUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline: the same virtual Update called straight through a pointer list, without the engine.
// spread:0 allocates the components back to back; spread:1 calls the very components the engine's
// frame above holds, spread over the heap between their objects, transforms and life tokens.
void BM_BareVirtualUpdate(benchmark::State& state) {
  eng::Engine engine;
  const int count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<eng::Component>> owned;
  std::vector<eng::Component*> list;
  list.reserve(static_cast<std::size_t>(count));
  if (state.range(1) == 0) {
    for (int i = 0; i < count; ++i)
      list.push_back(owned.emplace_back(std::make_unique<TrivialUpdate>()).get());
  } else {
    for (TrivialUpdate* c : MakeUpdaters(count)) list.push_back(c);
  }
  for (auto _ : state) {
    for (eng::Component* c : list) c->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_update"] = PerItem(state, count);
}
BENCHMARK(BM_BareVirtualUpdate)
    ->ArgNames({"", "spread"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

// 1,000 routines each resumed once a frame, waiting for the next frame; reported per resume.
void BM_RoutineResume(benchmark::State& state) {
  eng::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& r = eng::GameObject::Create("r").AddComponent<Resumer>();
    r.StartCoroutine(r.Loop());
  }
  for (auto _ : state) engine.Step(static_cast<float>(kFrame));
  state.counters["ns_per_resume"] = PerItem(state, count);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The baseline: the same loop as a bare coroutine, resumed through its handle.
struct BareLoop {
  struct promise_type {
    BareLoop get_return_object() {
      return BareLoop{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};

BareLoop Counting(long& resumes) {
  while (true) {
    ++resumes;
    co_await std::suspend_always{};
  }
}

// spread:0 resumes bare coroutines made back to back that count into one array; spread:1 resumes
// the very routines of the row above (Resumer::Loop on its own objects, frames where the engine's
// allocations put them) through their handles, without the engine.
void BM_BareCoroutineResume(benchmark::State& state) {
  eng::Engine engine;
  const int count = static_cast<int>(state.range(0));
  std::vector<long> resumes(static_cast<std::size_t>(count), 0);
  std::vector<std::coroutine_handle<>> handles;
  for (int i = 0; i < count; ++i) {
    if (state.range(1) == 0) {
      handles.push_back(Counting(resumes[static_cast<std::size_t>(i)]).handle);
    } else {
      auto& r = eng::GameObject::Create("r").AddComponent<Resumer>();
      handles.push_back(r.Loop().Release());
    }
    handles.back().resume();  // up to its first suspension, as StartCoroutine does
  }
  for (auto _ : state) {
    for (auto h : handles) h.resume();
    benchmark::ClobberMemory();
  }
  for (auto h : handles) h.destroy();
  state.counters["ns_per_resume"] = PerItem(state, count);
}
BENCHMARK(BM_BareCoroutineResume)
    ->ArgNames({"", "spread"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);
}  // namespace frame_bench
// ======================================================================================================
// End of the frame loop and routines block
// ======================================================================================================
