/*
 * Builds the numbered analytics event names and lists them together with the fixed ones, so that
 * the whole set can be checked in one place.
 */
#include "ads/EventNames.h"

#include <fmt/format.h>

namespace gz::events {

std::string IntShow(int n) {
  return fmt::format("int_show_{}", n);
}
std::string IntShowIn24Hours(int n) {
  return fmt::format("int_show_{}_in24hours", n);
}
std::string RvShow(int n) {
  return fmt::format("rv_show_{}", n);
}
std::string RvShowIn24Hours(int n) {
  return fmt::format("rv_show_{}_in24hours", n);
}
// Not interchangeable with RvShowIn24Hours: for 3 this gives "rv_show_3times_in24hours", the other
// "rv_show_3_in24hours".
std::string RvShowTimesIn24Hours(int n) {
  return fmt::format("rv_show_{}times_in24hours", n);
}
// The level is not checked: 21 gives "game_end_21", which AllEventNames does not list.
std::string GameEnd(int level) {
  return fmt::format("game_end_{}", level);
}
std::string GameEndFirstTime(int level) {
  return fmt::format("game_end_{}_tf", level);
}

std::vector<std::string> AllEventNames() {
  // Nothing ties this list to the header, so a new constant must be added here by hand.
  std::vector<std::string> names;
  for (std::string_view n : {kRvFresherChest, kCashShopRv, kCoinsShopRv, kEnergyGetRv, kGrenadeStartRv,
                             kAimStartRv, kOutoFire, kClickHomeStart, kShowShop, kClickStart, kBuyGuns,
                             kOpenFresherChest, kOpenLuxuryChest, kLevelStart, kLevelWin})
    names.emplace_back(n);
  for (int n = 1; n <= kCountedRequests; ++n) {
    names.push_back(IntShow(n));
    names.push_back(IntShowIn24Hours(n));
    names.push_back(RvShow(n));
    names.push_back(RvShowIn24Hours(n));
  }
  for (int n = 1; n <= kRvTimesEvents; ++n) names.push_back(RvShowTimesIn24Hours(n));
  for (int level = 1; level <= kGameEndLevels; ++level) {
    names.push_back(GameEnd(level));
    names.push_back(GameEndFirstTime(level));
  }
  // 15 fixed names, 40 request names, 3 "times" names and 40 level names make 98.
  return names;
}

}  // namespace gz::events
