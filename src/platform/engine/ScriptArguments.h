#pragma once
// Operations of two arguments as scripts reach them: one word or a quoted text, "FIRST [SECOND]".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

// The words of a text, split at white space.
[[nodiscard]] std::vector<std::string> SplitWords(const std::string& text);

template <class First, class Second>
struct FirstAndSecond {
  First first{};
  std::optional<Second> second;  // absent when only the first was given
};

// A whole number and optionally a second one; nothing (logged, naming `operation`) for any other
// text.
using IntArguments = FirstAndSecond<int, int>;
[[nodiscard]] std::optional<IntArguments> ReadInts(const std::string& text, std::string_view operation);

// A whole number and optionally "true" or "false".
struct IntAndFlag {
  int first = 0;
  std::optional<bool> flag;  // absent when only the number was given
};
[[nodiscard]] std::optional<IntAndFlag> ReadIntAndFlag(const std::string& text, std::string_view operation);

// A finite number and optionally a second one; `form` names them in the logged refusal.
using FloatArguments = FirstAndSecond<float, float>;
[[nodiscard]] std::optional<FloatArguments> ReadFloats(const std::string& text, std::string_view operation,
                                                       std::string_view form);

// The words of `text` when they follow `form`, a list of words in which "NUMBER" stands for a whole
// number and any other word for one word ("WORD NUMBER"); nothing (logged) for any other text.
struct FormWord {
  std::string text;
  int number = 0;  // the value of a NUMBER word
};
[[nodiscard]] std::optional<std::vector<FormWord>> ReadForm(const std::string& text,
                                                            std::string_view operation,
                                                            std::string_view form);

}  // namespace platform::engine
