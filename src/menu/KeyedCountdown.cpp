/*
 * Counts down in Update while a coroutine redraws the label every 0.2 seconds, the two sharing
 * stop, minutes and seconds.
 */
#include "menu/KeyedCountdown.h"

#include "platform/engine/PlayerPrefs.h"

namespace gz {
namespace {
using engine::PlayerPrefs;
}  // namespace

void KeyedCountdown::Start() {
  stop = true;
  PlayerPrefs::SetInt(allowKey, 1);
}

void KeyedCountdown::Update() {
  // Arming happens only in a stopped pass below, so a key left at 0 during the run does not
  // restart it every frame.
  if (armed && PlayerPrefs::GetInt(allowKey) == 0) {
    armed = false;
    startTimer(restart);
  }
  if (!stop) {
    countdown::Display shown{minutes, seconds};
    if (!countdown::Step(timeLeft, shown)) stop = true;
    minutes = shown.minutes;
    seconds = shown.seconds;
  }
  if (stop) {
    PlayerPrefs::SetInt(allowKey, 1);
    armed = true;
  }
}

void KeyedCountdown::startTimer(float from) {
  stop = false;
  timeLeft = from;
  // Ends the earlier routine first, so a restart during a run leaves one writer for the label.
  StopCoroutine("displayTime");
  StartCoroutine("displayTime", displayTime());
}

engine::Routine KeyedCountdown::displayTime() {
  while (!stop) {
    if (auto* label = Statictext.Get()) label->text = countdown::Format(minutes, seconds);
    co_await engine::WaitForSeconds{countdown::kRefreshSeconds};
  }
}

}  // namespace gz
