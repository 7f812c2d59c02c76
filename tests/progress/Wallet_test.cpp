/*
 * Checks the wallet's arithmetic and its effects on the stored preferences, the log and a
 * listener. A table of cases runs against five currencies: each case writes a starting balance
 * straight to PlayerPrefs, applies one operation through a Wallet and reads the raw stored number
 * back. The separate tests cover the key strings, the single warning for a negative balance, and
 * which changes reach the listener.
 */
#include "progress/Wallet.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
using platform::engine::PlayerPrefs;
using progress::Currency;
using progress::Reason;
using progress::Wallet;

// Lets a case start one below the top: kMax - 1 plus 5 would overflow an int, so the balance must
// stop at kMax.
constexpr int kMax = std::numeric_limits<int>::max();

enum class Op { Add, Spend, SpendUpTo, Set };

struct Case {
  const char* name;
  int stored;
  Op op;
  int amount;
  // The raw stored value, not what Balance would give: a refused spend on -5 leaves -5 in the
  // store.
  int after;
  bool paid = true;  // what Spend returns
};

// One set of rules for every currency and every route: saturating, a negative stored balance read
// as 0, a spend that cannot pay changes nothing.
const Case kCases[] = {
    {"AddToAPlainBalance", 100, Op::Add, 50, 150},
    {"AddToANegativeBalanceStartsFromZero", -50, Op::Add, 200, 200},
    {"AddSaturatesAtTheTop", kMax - 1, Op::Add, 5, kMax},
    {"ANegativeAddStopsAtZero", 3, Op::Add, -10, 0},
    {"SpendExactlyTheBalance", 9, Op::Spend, 9, 0},
    {"ASpendThatCannotPayChangesNothing", 9, Op::Spend, 10, 9, false},
    {"ASpendFromANegativeBalanceCannotPay", -5, Op::Spend, 1, -5, false},
    {"ANegativePriceIsNoSpend", 9, Op::Spend, -1, 9, false},
    {"SpendUpToTakesWhatThereIs", 30, Op::SpendUpTo, 100, 0},
    {"SpendUpToTakesThePriceWhenItCan", 130, Op::SpendUpTo, 100, 30},
    {"SpendUpToOnANegativeBalanceLeavesZero", -7, Op::SpendUpTo, 100, 0},
    {"SetReplacesTheBalance", 12345, Op::Set, 200, 200},
    {"SetNeverStoresANegative", 10, Op::Set, -3, 0},
};

class WalletRules : public SceneFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(WalletRules, HoldForEveryCurrency) {
  const Case& c = GetParam();
  for (const Currency currency :
       {Currency::Cash, Currency::Gold, Currency::Energy, Currency::Gernade, Currency::Health}) {
    const std::string_view key = progress::KeyOf(currency);
    // Bypasses Wallet::Set, which would turn a negative starting balance into 0.
    PlayerPrefs::SetInt(key, c.stored);
    const Wallet wallet;
    // Only Spend assigns this; the other operations keep true, matching the default in Case.
    bool paid = true;
    switch (c.op) {
      case Op::Add:
        wallet.Add(currency, c.amount);
        break;
      case Op::Spend:
        paid = wallet.Spend(currency, c.amount);
        break;
      case Op::SpendUpTo:
        wallet.SpendUpTo(currency, c.amount);
        break;
      case Op::Set:
        wallet.Set(currency, c.amount);
        break;
    }
    EXPECT_EQ(PlayerPrefs::GetInt(key), c.after) << key;
    EXPECT_EQ(paid, c.paid) << key;
  }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, WalletRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using WalletTest = SceneFixture;

TEST_F(WalletTest, KeysStayAsTheStoreHasThem) {
  EXPECT_EQ(progress::KeyOf(Currency::Cash), "cash");
  EXPECT_EQ(progress::KeyOf(Currency::Gold), "gold");
  EXPECT_EQ(progress::KeyOf(Currency::Energy), "energy");
  EXPECT_EQ(progress::KeyOf(Currency::Gernade), "gernade");
  EXPECT_EQ(progress::KeyOf(Currency::Health), "health");
  Currency c{};
  EXPECT_TRUE(progress::CurrencyOfKey("gold", c));
  EXPECT_EQ(c, Currency::Gold);
  EXPECT_FALSE(progress::CurrencyOfKey("Cash", c));  // the pickup tally, not the currency
}

TEST_F(WalletTest, ANegativeBalanceIsReportedOnceARunAndNothingIsCached) {
  PlayerPrefs::SetInt("gold", -1);
  const Wallet wallet;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(wallet.Balance(Currency::Gold), 0);
  // Counts matching lines after all three reads, so a warning per read would give 3.
  int lines = 0;
  for (const auto& line : engine.log().Lines())
    lines += line.text.find("\"gold\" holds -1, below zero") != std::string::npos;
  EXPECT_EQ(lines, 1);
  PlayerPrefs::SetInt("gold", 40);  // written behind the wallet's back: read at once
  EXPECT_EQ(wallet.Balance(Currency::Gold), 40);
}

TEST_F(WalletTest, TheListenerHearsEachChangeWithItsReasonAndNotARefusal) {
  std::vector<std::tuple<Currency, int, Reason>> heard;
  Wallet::Listen([&](Currency c, int delta, Reason r) { heard.emplace_back(c, delta, r); });
  PlayerPrefs::SetInt("cash", 100);
  const Wallet wallet;
  wallet.Add(Currency::Cash, 50, Reason::LevelWin);
  EXPECT_FALSE(wallet.Spend(Currency::Cash, 1000, Reason::Weapon));
  EXPECT_TRUE(wallet.Spend(Currency::Cash, 120, Reason::Weapon));
  // 100 + 50 - 120 leaves 30, the refused 1000 having taken nothing, so setting 30 is a change of
  // zero.
  wallet.Set(Currency::Cash, 30, Reason::Gift);  // no change: nothing heard
  const std::vector<std::tuple<Currency, int, Reason>> expected{{Currency::Cash, 50, Reason::LevelWin},
                                                                {Currency::Cash, -120, Reason::Weapon}};
  EXPECT_EQ(heard, expected);
  // The listener is set on the class and captures a local by reference, so it must be removed
  // before that vector goes out of scope.
  Wallet::Listen(nullptr);
}

}  // namespace
}  // namespace gz::test
