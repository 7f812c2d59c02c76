/*
 * Checks identifiers by length and character set alone, so a pass says nothing about whether the
 * service knows them.
 */
#include "platform/sdk/Identifiers.h"

#include <algorithm>

namespace platform::sdk {
namespace {
// Plain range tests don't depend on the locale and, unlike std::isdigit, are defined for negative
// char values, so non-ASCII bytes are simply refused.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
}  // namespace

bool IsValidEventName(std::string_view name) {
  return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), [](char c) {
    return IsDigit(c) || IsLower(c) || IsUpper(c) || c == '_';
  });
}

bool IsValidAdUnitId(std::string_view id) {
  return id.size() == 32 &&
         std::all_of(id.begin(), id.end(), [](char c) { return IsDigit(c) || (c >= 'A' && c <= 'F'); });
}

bool IsValidAttributionToken(std::string_view token) {
  return token.size() == 6 &&
         std::all_of(token.begin(), token.end(), [](char c) { return IsDigit(c) || IsLower(c); });
}

}  // namespace platform::sdk
