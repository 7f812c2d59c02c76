#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {
using platform::core::Utf8At;

// What counts as one character, and what is refused: the logs and the error texts both rely on
// a refused sequence reading as length 0.
TEST(Utf8, WellFormedSequencesAndTheOnesRefused) {
  struct Case {
    std::string_view bytes;
    std::size_t length;
    std::uint32_t code;
  };
  const Case cases[] = {
      {"\xc3\xa9", 2, 0xe9},             // é
      {"\xe2\x82\xac", 3, 0x20ac},       // €
      {"\xf0\x9f\x98\x80", 4, 0x1f600},  // an emoji
      {"\xc2\x9b", 2, 0x9b},             // a C1 control is well formed; refusing it is the caller's
      {"A", 0, 0},                       // ASCII is the caller's
      {"", 0, 0},
      {"\x80", 0, 0},              // a continuation byte alone
      {"\xc0\xaf", 0, 0},          // overlong two bytes
      {"\xe0\x80\xaf", 0, 0},      // overlong three bytes
      {"\xf0\x80\x80\xaf", 0, 0},  // overlong four bytes
      {"\xed\xa0\x80", 0, 0},      // a surrogate
      {"\xf4\x90\x80\x80", 0, 0},  // past U+10FFFF
      {"\xe2\x82", 0, 0},          // cut short
      {"\xe2\x28\xa1", 0, 0},      // a bad continuation
  };
  for (const Case& c : cases) {
    const auto got = Utf8At(c.bytes);
    EXPECT_EQ(got.length, c.length) << testing::PrintToString(std::string(c.bytes));
    if (c.length > 0) EXPECT_EQ(got.code, c.code);
  }
}
}  // namespace
