#pragma once
// Reads of saved values that the menu's timers and rewards rely on, done so that a damaged or
// edited store can never pay twice, unlock early or drive a balance below zero.
#include <string>
#include <string_view>

#include "platform/os/DateTime.h"

namespace gz::stored {

// The local wall clock of the engine.
[[nodiscard]] platform::os::DateTime Now();

// The oldest moment the game can have stored; anything earlier is damage, not a date.
[[nodiscard]] platform::os::DateTime Earliest();

// "spinTime" and "energyTime": the culture date-and-time text.
void SaveTextDate(std::string_view key, platform::os::DateTime moment);
// The stored moment; a text that is not a date, lies before Earliest() or after now is logged,
// replaced by now and read as now, so the wait starts over.
[[nodiscard]] platform::os::DateTime ReadTextDate(std::string_view key);

// A stored count as the game may use it: a negative stored value is logged once a run and reads as
// 0. Balances (cash, gold, energy, grenades, first aid) go through progress::Wallet.
[[nodiscard]] int Balance(std::string_view key);

// "07:04:59" (hours may run past two digits); negative parts read as 0.
[[nodiscard]] std::string FormatClock(int hours, int minutes, int seconds);

}  // namespace gz::stored
