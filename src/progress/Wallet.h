#pragma once
// The one owner of the player's balances: cash, gold, energy and the two consumables. Every
// change of them goes through here, with one set of rules, so no route can drive a balance below
// zero or past the int range. Nothing is cached: each call reads and writes the store.
#include <functional>
#include <string_view>

namespace gz::progress {

enum class Currency { Cash, Gold, Energy, Gernade, Health };

// What a change was for, so a report can say where the money went.
enum class Reason {
  Other,
  Gift,      // the welcome gift
  LevelWin,  // a level's own reward
  Pickup,    // picked up or won inside a level
  Video,     // a rewarded video's payout
  Weapon,    // an armory purchase
  Upgrade,   // a weapon upgrade
  Energy,    // energy bought, spent on a start, or refilled
  Grenade,   // grenades bought or thrown
  FirstAid,  // first-aid kits bought or used
  Wheel,     // the lucky wheel's price and prizes
  Lottery,   // the lottery's price and prizes
  Chest,     // chest packages
};

// The store key that holds a currency ("cash", "gold", "energy", "gernade", "health").
[[nodiscard]] std::string_view KeyOf(Currency currency) noexcept;
// The currency whose key this is, if it is one.
[[nodiscard]] bool CurrencyOfKey(std::string_view key, Currency& out) noexcept;

// A stored balance or count as the game may use it: a negative value (a damaged or edited store)
// is logged once a run per key and reads as 0.
[[nodiscard]] int NonNegative(std::string_view key);

class Wallet {
 public:
  // A change that happened: the balance moved by `delta` (negative for a spend).
  using Listener = std::function<void(Currency, int delta, Reason)>;

  // The balance as the game may use it: a negative stored value is logged once a run and reads
  // as 0.
  [[nodiscard]] int Balance(Currency currency) const;
  // Adds to the balance, saturating at the top of the int range; never leaves it below zero.
  void Add(Currency currency, int amount, Reason reason = Reason::Other) const;
  // Takes `price` when the balance holds at least that much and returns true; otherwise changes
  // nothing and returns false.
  [[nodiscard]] bool Spend(Currency currency, int price, Reason reason = Reason::Other) const;
  // Takes `price`, or what there is when the balance is short (it then stops at zero).
  void SpendUpTo(Currency currency, int price, Reason reason = Reason::Other) const;
  // Replaces the balance (the welcome gift, a full refill); a negative value is stored as 0.
  void Set(Currency currency, int value, Reason reason = Reason::Other) const;

  // One listener a run hears of every change that moved a balance (the autoplay's report).
  static void Listen(Listener listener);
};

}  // namespace gz::progress
