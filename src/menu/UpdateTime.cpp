/*
 * Counts one shared time down and shows it as text and a fill bar. Update steps timeLeft through
 * CountStep, which keeps minutes and seconds for display, while the displayTime routine redraws at
 * its own interval until stop is set. A start sets the shared values first and then replaces this
 * instance's running routine, so two never redraw the same label.
 */
#include "menu/UpdateTime.h"

#include <algorithm>

#include "platform/engine/Reflection.h"
#include "platform/engine/ScriptArguments.h"

namespace gz {

void UpdateTime::Update() {
  CountStep();
}

void UpdateTime::CountStep() {
  if (stop) return;
  countdown::Display shown{minutes, seconds};
  // A false result from Step ends the count for every instance, since stop is shared.
  if (!countdown::Step(timeLeft.Get(), shown)) stop = true;
  minutes = shown.minutes;
  seconds = shown.seconds;
}

void UpdateTime::startTimer(float from, float initial) {
  stop = false;
  timeLeft = from;
  initialTime = initial;
  // Brings minutes and seconds up to the new time first, so the new routine does not begin by
  // drawing the old one.
  CountStep();
  StopCoroutine("displayTime");
  StartCoroutine("displayTime", displayTime());
}

void UpdateTime::startTimerFrom(float from) {
  // Keeping a stored length lets a count begin part-way: 60 s left of 300 starts the bar at 0.8.
  startTimer(from, initialTime > 0.0f ? initialTime : from);
}

void UpdateTime::startTimerText(const std::string& arguments) {
  const auto read = platform::engine::ReadFloats(arguments, "UpdateTime.startTimer", "FROM [INITIAL]");
  if (!read) return;
  if (read->second)
    startTimer(read->first, *read->second);
  else
    startTimerFrom(read->first);
}

engine::Routine UpdateTime::displayTime() {
  while (!stop) {
    if (auto* label = text.Get()) label->text = countdown::Format(minutes, seconds);
    // No bar without a length to measure against.
    if (auto* bar = timeBar.Get(); bar && initialTime > 0.0f)
      bar->fillAmount = std::clamp(1.0f - *timeLeft / initialTime, 0.0f, 1.0f);
    co_await engine::WaitForSeconds{countdown::kRefreshSeconds};
  }
}

namespace {
const bool bound = engine::Bind<UpdateTime>("UpdateTime")
                       .Static("timeLeft", [] { return &UpdateTime::timeLeft; })
                       .Static("stop", [] { return &UpdateTime::stop; })
                       .Field("minutes", &UpdateTime::minutes)
                       .Field("seconds", &UpdateTime::seconds)
                       .Field("initialTime", &UpdateTime::initialTime)
                       .Field("text", &UpdateTime::text)
                       .Field("timeBar", &UpdateTime::timeBar)
                       .Operation("startTimer", &UpdateTime::startTimerText)
                       .Operation("displayTime", &UpdateTime::displayTime);
}  // namespace

}  // namespace gz
