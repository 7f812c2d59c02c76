/*
 * Keeps the player's balances in the preference store and reports each change of them to one
 * listener. Every Wallet operation that changes a balance first reads it through Balance, which
 * turns a negative stored value into 0, then works out the new amount and hands both to Write.
 */
#include "progress/Wallet.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/RunStatic.h"
#include "platform/store/Saturating.h"

namespace gz::progress {

using platform::engine::PlayerPrefs;

namespace {

// Indexed by the Currency value, so the order must match the enum: Gernade is 3 and kKeys[3] is
// "gernade".
constexpr std::array<std::string_view, 5> kKeys{"cash", "gold", "energy", "gernade", "health"};

thread_local platform::engine::RunStatic<std::set<std::string, std::less<>>> reportedNegative{};
thread_local platform::engine::RunStatic<Wallet::Listener> listener{};

void Write(Currency currency, int before, int after, Reason reason) {
  PlayerPrefs::SetInt(KeyOf(currency), after);
  // Both amounts are at least 0, so the difference fits in an int. An unchanged balance is still
  // stored, but not reported.
  if (after != before && *listener) (*listener)(currency, after - before, reason);
}

}  // namespace

std::string_view KeyOf(Currency currency) noexcept {
  return kKeys[static_cast<std::size_t>(currency)];
}

bool CurrencyOfKey(std::string_view key, Currency& out) noexcept {
  const auto at = std::find(kKeys.begin(), kKeys.end(), key);
  if (at == kKeys.end()) return false;
  out = static_cast<Currency>(at - kKeys.begin());
  return true;
}

int NonNegative(std::string_view key) {
  const int value = PlayerPrefs::GetInt(key);
  if (value >= 0) return value;
  if (reportedNegative->insert(std::string(key)).second)
    platform::engine::Log::Warning(fmt::format("\"{}\" holds {}, below zero; read as 0", key, value));
  return 0;
}

int Wallet::Balance(Currency currency) const {
  return NonNegative(KeyOf(currency));
}

void Wallet::Add(Currency currency, int amount, Reason reason) const {
  const int before = Balance(currency);
  // A negative amount stops at zero: 30 plus -50 gives -20, stored as 0, and the listener hears
  // -30.
  Write(currency, before, std::max(platform::store::SaturatingAdd(before, amount), 0), reason);
}

bool Wallet::Spend(Currency currency, int price, Reason reason) const {
  const int before = Balance(currency);
  // A negative price is refused because subtracting it would raise the balance.
  if (price < 0 || before < price) return false;
  Write(currency, before, before - price, reason);
  return true;
}

void Wallet::SpendUpTo(Currency currency, int price, Reason reason) const {
  const int before = Balance(currency);
  // Balance never returns less than 0, so the clamp's bounds are in order; a negative price takes
  // nothing.
  Write(currency, before, before - std::clamp(price, 0, before), reason);
}

void Wallet::Set(Currency currency, int value, Reason reason) const {
  const int before = Balance(currency);
  Write(currency, before, std::max(value, 0), reason);
}

void Wallet::Listen(Listener l) {
  *listener = std::move(l);
}

}  // namespace gz::progress
