// A recorded ten-minute session replayed headless: the whole of `greyzone run` on its text (parse,
// then run), beside the same commands parsed beforehand and only run, in the same binary.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/script/Parser.h"
#include "app/script/Recorder.h"
#include "app/script/ScenarioRunner.h"
#include "app/script/Session.h"
#include "platform/fps/DeviceInput.h"
#include "platform/fps/InputBridge.h"
#include "platform/os/OsServices.h"
#include "platform/ui/Widgets.h"

namespace {
namespace engine = platform::engine;
using gz::app::script::Recorder;

constexpr int kMinutes = 10;

// A player's ten minutes, recorded as the window records them: the menu's first start by its
// buttons, then level 1 with the stick pushed about, the view turned most frames, the fire button
// held and let go, a zoom now and then, and some frames longer than 1/60 s.
std::string RecordSession() {
  std::string text;
  engine::EngineConfig config;
  config.windowMode = true;
  engine::Engine game(std::move(config));
  game.os().clock.Set(platform::os::DateTime::FromCivil(2026, 1, 5, 10, 0, 0), 0);
  Recorder recorder(game, 1, 0, [&text](std::string_view t) { text += t; });
  game.LoadScene(0);
  std::uint32_t noise = 12345;
  auto next = [&noise] { return (noise = noise * 1664525u + 1013904223u) >> 8; };
  auto frame = [&](float seconds) {
    recorder.BeforeStep();
    if (recorder.PressPending()) seconds = Recorder::kFrame;
    game.Step(seconds);
    recorder.AfterStep(seconds);
  };
  auto click = [&](std::string_view handler) {
    for (platform::ui::Button* b : game.FindObjectsOfType<platform::ui::Button>())
      if (b->handler == handler && b->interactable) {
        b->Click();
        break;
      }
    frame(Recorder::kFrame);
  };
  for (int i = 0; i < 60; ++i) frame(Recorder::kFrame);
  for (const char* handler : {"OnCollectOneTime", "OnPlay", "OnLevel1", "OnStart"}) click(handler);
  auto& device = game.GetModule<platform::fps::DeviceInput>();
  const std::uint64_t total = static_cast<std::uint64_t>(kMinutes) * 60 * 60;
  while (recorder.Frames() < total) {
    const std::uint64_t n = recorder.Frames();
    if (auto* bridge = game.FindObjectOfType<platform::fps::InputBridge>()) {
      if (n % 90 == 0)
        device.SetMove(static_cast<float>(next() % 3) - 1.0f, static_cast<float>(next() % 3) - 1.0f);
      if (n % 3 == 0)
        device.AddLook(static_cast<float>(next() % 200) / 10.0f - 10.0f,
                       static_cast<float>(next() % 60) / 10.0f - 3.0f);
      if (n % 120 == 0)
        bridge->SetButton(platform::fps::InputBridge::Button::Fire,
                          !bridge->GetButton(platform::fps::InputBridge::Button::Fire));
      bridge->SetButton(platform::fps::InputBridge::Button::Zoom, n % 300 == 0);
    }
    frame(n % 50 == 0 ? 0.02f + static_cast<float>(next() % 1000) / 1e6f : Recorder::kFrame);
  }
  recorder.Finish();
  return text;
}

const std::string& Session() {
  static const std::string text = RecordSession();
  return text;
}

void Count(benchmark::State& state) {
  const std::string& text = Session();
  state.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
  state.counters["bytes"] = static_cast<double>(text.size());
}

// Goal: under 2 s for the ten minutes.
void BM_ReplayTenMinuteRecording(benchmark::State& state) {
  const std::string& text = Session();
  gz::app::script::RunOptions options;
  for (auto _ : state) {
    std::ostringstream out, err;
    if (gz::app::script::ScenarioRunner(options, out, err).RunText("session.gz", text) != 0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
  }
  Count(state);
}
BENCHMARK(BM_ReplayTenMinuteRecording)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: the same frames and inputs, parsed beforehand.
void BM_TenMinutesOfTheSameFramesParsedBefore(benchmark::State& state) {
  const gz::app::script::ParsedScript script = gz::app::script::ParseScript(Session());
  gz::app::script::RunOptions options;
  for (auto _ : state) {
    std::ostringstream out;
    gz::app::script::Session session(options, "session.gz", out);
    int line = 0, expectations = 0;
    if (!session.Run(script, line, expectations).Ok()) {
      state.SkipWithError("the replay failed");
      break;
    }
  }
  Count(state);
}
BENCHMARK(BM_TenMinutesOfTheSameFramesParsedBefore)->Unit(benchmark::kMillisecond)->Iterations(3);

// The parsing alone.
void BM_ParseTenMinuteRecording(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gz::app::script::ParseScript(Session()));
  Count(state);
}
BENCHMARK(BM_ParseTenMinuteRecording)->Unit(benchmark::kMillisecond);

}  // namespace
