#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gz::events {

// Analytics event names of the game, exactly as the analytics dashboards know them (misspellings
// included). Numbered families are built by the functions below.
inline constexpr std::string_view kRvFresherChest = "rv_fresher_chest";
inline constexpr std::string_view kCashShopRv = "cash_shop_rv";
inline constexpr std::string_view kCoinsShopRv = "coins_shop_rv";
inline constexpr std::string_view kEnergyGetRv = "energy_get_rv";
inline constexpr std::string_view kGrenadeStartRv = "grenade_start_rv";
inline constexpr std::string_view kAimStartRv = "aim_start_rv";
inline constexpr std::string_view kOutoFire = "outo_fire";
inline constexpr std::string_view kClickHomeStart = "click_home_start";
inline constexpr std::string_view kShowShop = "show_shop";
inline constexpr std::string_view kClickStart = "click_start";
inline constexpr std::string_view kBuyGuns = "buy_guns";
inline constexpr std::string_view kOpenFresherChest = "open_fresher_chest";
inline constexpr std::string_view kOpenLuxuryChest = "open_luxury_chest";
// The engine's own analytics events, sent by the level controller.
inline constexpr std::string_view kLevelStart = "Level_Start_v42";
inline constexpr std::string_view kLevelWin = "Level_Win_v42";

inline constexpr int kCountedRequests = 10;  // int_show_1 … int_show_10 and the like
inline constexpr int kRvTimesEvents = 3;     // rv_show_1times_in24hours … 3times
inline constexpr int kGameEndLevels = 20;    // game_end_1 … game_end_20

[[nodiscard]] std::string IntShow(int n);               // "int_show_3"
[[nodiscard]] std::string IntShowIn24Hours(int n);      // "int_show_3_in24hours"
[[nodiscard]] std::string RvShow(int n);                // "rv_show_3"
[[nodiscard]] std::string RvShowIn24Hours(int n);       // "rv_show_3_in24hours"
[[nodiscard]] std::string RvShowTimesIn24Hours(int n);  // "rv_show_3times_in24hours"
[[nodiscard]] std::string GameEnd(int level);           // "game_end_3"
[[nodiscard]] std::string GameEndFirstTime(int level);  // "game_end_3_tf"

// Every name above, families expanded: what the analytics conventions are checked against.
[[nodiscard]] std::vector<std::string> AllEventNames();

}  // namespace gz::events
