/*
 * Runs the level clock from two sides: Update takes each frame's time off the shared timeLeft,
 * while the displayTime routine writes the resulting minutes and seconds to the label at its own
 * pace. Start picks the budget from the stored level, startTimer clears stop, and both sides cease
 * once stop is set again.
 */
#include "level/CountDown.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "progress/PrefKeys.h"

namespace gz {
namespace {
using engine::PlayerPrefs;

constexpr float kRefreshSeconds = 0.2f;

// Rounds half away from zero, as the display's number format does.
long long RoundAway(float v) {
  return std::llround(static_cast<double>(v));
}
}  // namespace

std::optional<int> CountDown::Budget(int level) {
  constexpr int kBudgets[] = {100, 120, 180, 240, 300, 360, 420, 480, 480, 480};
  if (level >= 1 && level <= 10) return kBudgets[level - 1];
  // Ten more seconds a level: 500 at level 11, 670 at level 28.
  if (level >= 11 && level <= 28) return 500 + 10 * (level - 11);
  if (level == 29 || level == 30) return 700;
  return std::nullopt;
}

std::string CountDown::Format(float minutes, float seconds) {
  return fmt::format("{}:{:02}", RoundAway(minutes), RoundAway(seconds));
}

void CountDown::Start() {
  text = engine::Ref<platform::ui::Text>(GetComponent<platform::ui::Text>());
  const std::optional<int> budget = Budget(PlayerPrefs::GetInt(keys::kLevelCount, 0));
  if (!budget) return;  // no clock: the statics keep their previous state
  startTimer(static_cast<float>(*budget));
  PlayerPrefs::SetInt(keys::kTime, *budget);
}

void CountDown::Update() {
  ClockStep();
}

void CountDown::startTimer(float from) {
  stop = false;
  timeLeft = from;
  ClockStep();
  // Without this a second call would leave two label loops running.
  StopCoroutine("displayTime");
  StartCoroutine("displayTime", displayTime());
}

void CountDown::ClockStep() {
  if (stop) return;
  timeLeft -= engine::Time::deltaTime();
  minutes = std::floor(*timeLeft / 60.0f);
  // The cap keeps 59.7 from being rounded up to "60" by Format.
  seconds = std::min(std::fmod(*timeLeft, 60.0f), 59.0f);
  // The floor is negative only below zero: -0.01 / 60 floors to -1, while exactly 0 still runs.
  if (minutes < 0.0f) {
    stop = true;
    minutes = 0.0f;
    seconds = 0.0f;
  }
}

engine::Routine CountDown::displayTime() {
  while (!stop) {
    if (auto* label = text.Get()) label->text = Format(minutes, seconds);
    co_await engine::WaitForSeconds{kRefreshSeconds};
  }
}

namespace {
// timeLeft and stop are thread_local, so their addresses differ by thread. The lambdas take the
// address when called, where a pointer stored here would belong to the initialising thread.
const bool bound = engine::Bind<CountDown>("CountDown")
                       .Static("timeLeft", [] { return &CountDown::timeLeft; })
                       .Static("stop", [] { return &CountDown::stop; })
                       .Field("minutes", &CountDown::minutes)
                       .Field("seconds", &CountDown::seconds)
                       .Field("text", &CountDown::text)
                       .Operation("startTimer", &CountDown::startTimer)
                       .Operation("displayTime", &CountDown::displayTime);
}  // namespace

}  // namespace gz
