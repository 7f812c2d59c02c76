// Saved data on the disk: the mission records copy and durable store commits, each beside the
// floor the libraries and the disk underneath allow, measured in the same run.
//
// Goals: loading and copying the 30 mission records at most 2x a plain pugixml parse of the same
// file; a frame that changed 10 keys durable in at most 1.3x one write + fsync of 4 KiB in place in
// the same folder, and in at most 1.3x one 4 KiB appended and fsynced there, with one fsync a
// commit. The disk's fsync time swings with whatever else the machine does, so the store
// row measures the frame and the baseline alternately in one benchmark and reports their medians.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/store/SqliteStore.h"
#include "progress/MissionRecords.h"

namespace store_bench {
namespace fs = std::filesystem;
namespace engine = platform::engine;
using Clock = std::chrono::steady_clock;

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = "/tmp/gz-store-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  fs::path path;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// ---------------------------------------------------------------- mission records

// Every level start: the records loaded from the resource (parsed once a run) and the copy in the
// data folder checked (it already holds the copy, so nothing is written).
void BM_MissionRecordsLoadAndCopy(benchmark::State& state) {
  const BenchFolder folder;
  engine::EngineConfig config;
  config.dataDir = folder.path;
  engine::Engine run(std::move(config));
  if (!gz::MissionRecords::LoadAndCopy()) return state.SkipWithError("the records did not load");
  for (auto _ : state) {
    auto missions = gz::MissionRecords::LoadAndCopy();
    if (!missions || missions->missions.size() != 30) {
      state.SkipWithError("the records did not load");
      break;
    }
    benchmark::DoNotOptimize(missions);
  }
}
BENCHMARK(BM_MissionRecordsLoadAndCopy)->Unit(benchmark::kMicrosecond);

// The first level start of a run, when the records are parsed: two resource texts that differ only
// in a trailing newline take turns, so every load parses (the copy is checked as above).
void BM_MissionRecordsLoadAndCopyParsing(benchmark::State& state) {
  const BenchFolder folder;
  engine::EngineConfig config;
  config.dataDir = folder.path;
  engine::Engine run(std::move(config));
  const auto shipped = engine::Resources::LoadText(gz::MissionRecords::kResourceName);
  if (!shipped) return state.SkipWithError("no records resource");
  const std::string texts[2] = {std::string(*shipped), std::string(*shipped) + "\n"};
  int turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Resources::Override(gz::MissionRecords::kResourceName, texts[turn ^= 1]);
    state.ResumeTiming();
    auto missions = gz::MissionRecords::LoadAndCopy();
    if (!missions || missions->missions.size() != 30) {
      state.SkipWithError("the records did not load");
      break;
    }
    benchmark::DoNotOptimize(missions);
  }
  engine::Resources::ClearOverrides();
}
BENCHMARK(BM_MissionRecordsLoadAndCopyParsing)->Unit(benchmark::kMicrosecond);

// The baseline: pugixml parsing the same resource into its DOM, nothing else.
void BM_PugixmlParseOfTheMissionRecords(benchmark::State& state) {
  engine::Engine run;
  const auto text = engine::Resources::LoadText(gz::MissionRecords::kResourceName);
  if (!text) return state.SkipWithError("no records resource");
  for (auto _ : state) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    if (!parsed) {
      state.SkipWithError("the records do not parse");
      break;
    }
    benchmark::DoNotOptimize(doc.first_child());
  }
}
BENCHMARK(BM_PugixmlParseOfTheMissionRecords)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- durable commits

constexpr int kSavedKeys = 200;
constexpr int kChangedKeys = 10;
// Enough frames for the log to have been checkpointed and restarted a few times: the steady state
// of a session, not the first frames after an install.
constexpr int kWarmUpFrames = 300;

// One frame that changed 10 of 200 saved keys, from EndFrame until it is on the disk (manual time),
// alternating with the baseline: 4 KiB written in place and fsynced, in the same folder. Counters:
// the medians of both and their ratio.
void BM_DurableFrame10KeysBesideFsync4KInPlace(benchmark::State& state) {
  const BenchFolder folder;
  auto store = platform::store::SqliteStore::Open(folder.path / "prefs.db");
  if (store == nullptr) return state.SkipWithError("cannot open the store");
  std::vector<std::string> keys;
  for (int k = 0; k < kSavedKeys; ++k) keys.push_back("key" + std::to_string(k));
  for (int k = 0; k < kSavedKeys; ++k) store->SetInt(keys[k], 0);
  int round = 1;
  const auto frame = [&] {
    for (int k = 0; k < kChangedKeys; ++k) store->SetInt(keys[(k * 17 + round) % kSavedKeys], round);
    ++round;
    const auto start = Clock::now();
    store->EndFrame();
    store->Drain();
    return MicrosecondsSince(start);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();

  const fs::path rawFile = folder.path / "raw.bin";
  const int fd = ::open(rawFile.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  const std::vector<char> page(4096, 'x');
  if (fd < 0 || ::pwrite(fd, page.data(), page.size(), 0) != 4096 || ::fsync(fd) != 0)
    return state.SkipWithError("cannot create the baseline file");

  std::vector<double> frames, baseline;
  for (auto _ : state) {
    const double took = frame();
    frames.push_back(took);
    state.SetIterationTime(took / 1e6);
    const auto start = Clock::now();
    if (::pwrite(fd, page.data(), page.size(), 0) != 4096 || ::fsync(fd) != 0) {
      state.SkipWithError("the baseline write failed");
      break;
    }
    baseline.push_back(MicrosecondsSince(start));
  }
  ::close(fd);
  if (store->UnsavedBatches() != 0) state.SkipWithError("frames were not saved");
  const double frameMedian = Median(frames), baselineMedian = Median(baseline);
  state.counters["frame_us"] = frameMedian;
  state.counters["baseline_us"] = baselineMedian;
  state.counters["ratio"] = baselineMedian > 0.0 ? frameMedian / baselineMedian : 0.0;
}
BENCHMARK(BM_DurableFrame10KeysBesideFsync4KInPlace)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same frame alternating with 4 KiB appended to a file in the same folder and fsynced, as a log
// commit appends a page (the fsync also makes the new size durable). The file starts over every
// 1 MiB, as the log does after a checkpoint (not timed). Counters: both medians and their ratio.
void BM_DurableFrame10KeysBesideFsync4KAppended(benchmark::State& state) {
  const BenchFolder folder;
  auto store = platform::store::SqliteStore::Open(folder.path / "prefs.db");
  if (store == nullptr) return state.SkipWithError("cannot open the store");
  std::vector<std::string> keys;
  for (int k = 0; k < kSavedKeys; ++k) keys.push_back("key" + std::to_string(k));
  for (int k = 0; k < kSavedKeys; ++k) store->SetInt(keys[k], 0);
  int round = 1;
  const auto frame = [&] {
    for (int k = 0; k < kChangedKeys; ++k) store->SetInt(keys[(k * 17 + round) % kSavedKeys], round);
    ++round;
    const auto start = Clock::now();
    store->EndFrame();
    store->Drain();
    return MicrosecondsSince(start);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();

  const fs::path rawFile = folder.path / "append.bin";
  const int fd = ::open(rawFile.c_str(), O_CREAT | O_RDWR | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return state.SkipWithError("cannot create the baseline file");
  std::vector<char> page(4096, 'x');
  off_t at = 0;
  std::vector<double> frames, baseline;
  for (auto _ : state) {
    const double took = frame();
    frames.push_back(took);
    state.SetIterationTime(took / 1e6);
    if (at >= (off_t{1} << 20)) {
      if (::ftruncate(fd, 0) != 0 || ::fsync(fd) != 0) {
        state.SkipWithError("the baseline file cannot start over");
        break;
      }
      at = 0;
    }
    ++page[0];
    const auto start = Clock::now();
    if (::pwrite(fd, page.data(), page.size(), at) != 4096 || ::fsync(fd) != 0) {
      state.SkipWithError("the baseline write failed");
      break;
    }
    baseline.push_back(MicrosecondsSince(start));
    at += 4096;
  }
  ::close(fd);
  if (store->UnsavedBatches() != 0) state.SkipWithError("frames were not saved");
  const double frameMedian = Median(frames), baselineMedian = Median(baseline);
  state.counters["frame_us"] = frameMedian;
  state.counters["baseline_us"] = baselineMedian;
  state.counters["ratio"] = baselineMedian > 0.0 ? frameMedian / baselineMedian : 0.0;
}
BENCHMARK(BM_DurableFrame10KeysBesideFsync4KAppended)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace store_bench
