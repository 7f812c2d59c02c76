/*
 * Checks the helpers around stored values: Balance, which reports a negative amount, the text form
 * in which moments are saved, and the clock text.
 */
#include "menu/StoredValues.h"

#include <gtest/gtest.h>

#include "platform/engine/PlayerPrefs.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
using platform::engine::PlayerPrefs;

using StoredValuesTest = SceneFixture;

TEST_F(StoredValuesTest, ANegativeBalanceIsReportedOnceARun) {
  PlayerPrefs::SetInt("energy", -1);
  // Three reads of the same bad value must leave a single log line, so code that reads a balance
  // every frame does not flood the log.
  for (int i = 0; i < 3; ++i) (void)stored::Balance("energy");
  int lines = 0;
  for (const auto& line : engine.log().Lines())
    lines += line.text.find("\"energy\" holds") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(StoredValuesTest, TextDatesRoundTripAndADamagedOneReadsAsNow) {
  const auto moment = platform::os::DateTime::FromCivil(2026, 1, 4, 23, 59, 58);
  stored::SaveTextDate("spinTime", moment);
  EXPECT_EQ(PlayerPrefs::GetString("spinTime"), "1/4/2026 11:59:58 PM");
  EXPECT_EQ(stored::ReadTextDate("spinTime"), moment);

  PlayerPrefs::SetString("spinTime", "not a date");
  EXPECT_EQ(stored::ReadTextDate("spinTime"), stored::Now());
  // Reading a damaged date also repairs it: the current moment is written back.
  EXPECT_EQ(PlayerPrefs::GetString("spinTime"), "1/5/2026 10:00:00 AM");
}

TEST_F(StoredValuesTest, ClockTextsPadToTwoDigitsAndShowNoNegativePart) {
  EXPECT_EQ(stored::FormatClock(7, 4, 59), "07:04:59");
  // Each part is limited to zero separately.
  EXPECT_EQ(stored::FormatClock(-1, 0, -3), "00:00:00");
  EXPECT_EQ(stored::FormatClock(11, 59, 59), "11:59:59");
}

}  // namespace
}  // namespace gz::test
