/*
 * Supplies the inherited keyed countdown with its preference key and length, and registers the
 * class by name.
 */
#include "menu/StaticTime.h"

#include "level/PrefKeys.h"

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
