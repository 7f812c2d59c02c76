/*
 * Sets up KeyedCountdown with the video key and the common start length, then binds the type.
 */
#include "menu/VideoTime.h"

#include "progress/PrefKeys.h"

namespace gz {

VideoTime::VideoTime() : KeyedCountdown(keys::kVideoAllow, countdown::kStartSeconds) {}

namespace {
const bool bound = [] {
  engine::Bind<VideoTime> b("VideoTime");
  BindKeyedCountdown(b);
  return true;
}();
}  // namespace

}  // namespace gz
