/*
 * Runs sample strings through both identifier checks at once, so a text accepted as one kind is
 * also shown to be refused as the other.
 */
#include "platform/sdk/Identifiers.h"

#include <gtest/gtest.h>

namespace platform::sdk {
namespace {

struct ShapeCase {
  const char* text;
  bool adUnit;
  bool token;
};

class IdentifierShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(IdentifierShapes, AdUnitsAndTokens) {
  EXPECT_EQ(IsValidAdUnitId(GetParam().text), GetParam().adUnit) << GetParam().text;
  EXPECT_EQ(IsValidAttributionToken(GetParam().text), GetParam().token) << GetParam().text;
}

// An ad unit takes exactly 32 upper-case hex digits: lower case, 31 or 33 characters and a G all
// fail. A token takes six lower-case letters or digits, so five, seven, a capital and an
// underscore fail.
INSTANTIATE_TEST_SUITE_P(Shapes, IdentifierShapes,
                         ::testing::Values(ShapeCase{"0123456789ABCDEF0123456789ABCDEF", true, false},
                                           ShapeCase{"0123456789abcdef0123456789abcdef", false, false},
                                           ShapeCase{"0123456789ABCDEF0123456789ABCDE", false, false},
                                           ShapeCase{"0123456789ABCDEF0123456789ABCDEF0", false, false},
                                           ShapeCase{"0123456789ABCDEF0123456789ABCDEG", false, false},
                                           ShapeCase{"a1b2c3", false, true}, ShapeCase{"a1b2c", false, false},
                                           ShapeCase{"a1b2c3d", false, false},
                                           ShapeCase{"A1b2c3", false, false},
                                           ShapeCase{"a1b2c_", false, false}, ShapeCase{"", false, false}));

}  // namespace
}  // namespace platform::sdk
