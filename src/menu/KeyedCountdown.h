#pragma once
#include <string_view>

#include "menu/CountdownStep.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Widgets.h"

namespace gz {
namespace engine = platform::engine;

// A countdown of its own that re-arms through a preference key: writing 0 to the key starts it
// from its restart time, and while stopped it writes 1 back.
class KeyedCountdown : public engine::Component {
 public:
  float timeLeft = countdown::kStartSeconds;
  bool stop = true;
  float minutes = 0.0f;
  float seconds = 0.0f;
  bool armed = false;
  engine::Ref<platform::ui::Text> Statictext;

  void Start() override;
  void Update() override;
  void startTimer(float from);
  engine::Routine displayTime();

 protected:
  KeyedCountdown(std::string_view key, float restartSeconds) : allowKey(key), restart(restartSeconds) {}

 private:
  std::string_view allowKey;
  float restart;
};

// The bindings both members share.
template <class T>
void BindKeyedCountdown(engine::Bind<T>& b) {
  b.Field("timeLeft", &T::timeLeft)
      .Field("stop", &T::stop)
      .Field("minutes", &T::minutes)
      .Field("seconds", &T::seconds)
      .Field("armed", &T::armed)
      .Field("Statictext", &T::Statictext)
      .Operation("startTimer", &T::startTimer)
      .Operation("displayTime", &T::displayTime);
}

}  // namespace gz
