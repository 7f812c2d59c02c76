#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gz::app::script {

// One word of a scenario line; `quoted` tells a text ("3") from a number (3).
struct Word {
  std::string text;
  bool quoted = false;
};

struct TokenizedLine {
  std::vector<Word> words;
  std::string error;  // empty when the line is well formed
};

// Splits a line into words: spaces or tabs separate them, `#` outside quotes starts a comment,
// and text in double quotes may hold spaces, with \" and \\ as its only escapes.
[[nodiscard]] TokenizedLine Tokenize(std::string_view line);

// The text as a quoted word that Tokenize reads back unchanged.
[[nodiscard]] std::string Quote(std::string_view text);

}  // namespace gz::app::script
