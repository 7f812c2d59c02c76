/*
 * Hands KeyedCountdown its saved key and length, and binds the type through the shared
 * BindKeyedCountdown.
 */
#include "menu/StaticTime.h"

#include "progress/PrefKeys.h"

namespace gz {

StaticTime::StaticTime() : KeyedCountdown(keys::kStaticAllow, kRestartSeconds) {}

namespace {
const bool bound = [] {
  engine::Bind<StaticTime> b("StaticTime");
  BindKeyedCountdown(b);
  return true;
}();
}  // namespace

}  // namespace gz
