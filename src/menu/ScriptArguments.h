#pragma once
// Operations of two arguments as scripts reach them: one word or a quoted text, "FIRST [SECOND]".
#include <optional>
#include <string>
#include <string_view>

namespace gz::menu {

struct IntArguments {
  int first = 0;
  std::optional<int> second;  // absent when only the first was given
};
// A whole number and optionally a second one; nothing (logged, naming `operation`) for any other
// text.
[[nodiscard]] std::optional<IntArguments> ReadInts(const std::string& text, std::string_view operation);

struct IntAndFlag {
  int first = 0;
  std::optional<bool> flag;  // "true" or "false"; absent when only the number was given
};
[[nodiscard]] std::optional<IntAndFlag> ReadIntAndFlag(const std::string& text, std::string_view operation);

}  // namespace gz::menu
