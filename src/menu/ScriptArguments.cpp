/*
 * Turns the argument text of a script operation into typed values. Each reader splits the text at
 * white space, converts the words its form calls for, and either returns the whole result or logs
 * the expected form through Refuse and returns nothing, so half-read arguments never reach a
 * caller.
 */
#include "menu/ScriptArguments.h"

#include <fmt/format.h>

#include <sstream>
#include <vector>

#include "platform/engine/Engine.h"

namespace gz::menu {
namespace {
namespace engine = platform::engine;

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// stoi stops at the first character it cannot use, so the count used is compared with the length:
// "12x" uses 2 of 3 characters and is refused. Text without digits or a value outside int throws,
// which also ends in nullopt.
std::optional<int> WholeNumber(const std::string& word) {
  std::size_t used = 0;
  try {
    const int value = std::stoi(word, &used);
    if (used == word.size()) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

void Refuse(std::string_view operation, const std::string& text, std::string_view form) {
  engine::Log::Error(fmt::format("{} \"{}\": expected \"{}\"", operation, text, form));
}
}  // namespace

std::optional<IntArguments> ReadInts(const std::string& text, std::string_view operation) {
  const std::vector<std::string> words = Words(text);
  IntArguments read;
  std::optional<int> first = words.empty() ? std::nullopt : WholeNumber(words[0]);
  if (first) read.first = *first;
  if (words.size() == 2) read.second = WholeNumber(words[1]);
  // A second word that is no number refuses the whole text: "5" reads as 5 alone, "5 7" as both,
  // "5 x" as nothing.
  if (!first || words.size() > 2 || (words.size() == 2 && !read.second)) {
    Refuse(operation, text, "NUMBER [NUMBER]");
    return std::nullopt;
  }
  return read;
}

std::optional<IntAndFlag> ReadIntAndFlag(const std::string& text, std::string_view operation) {
  const std::vector<std::string> words = Words(text);
  IntAndFlag read;
  std::optional<int> first = words.empty() ? std::nullopt : WholeNumber(words[0]);
  if (first) read.first = *first;
  if (words.size() == 2 && (words[1] == "true" || words[1] == "false")) read.flag = words[1] == "true";
  if (!first || words.size() > 2 || (words.size() == 2 && !read.flag)) {
    Refuse(operation, text, "NUMBER [true|false]");
    return std::nullopt;
  }
  return read;
}

std::optional<std::vector<FormWord>> ReadForm(const std::string& text, std::string_view operation,
                                              std::string_view form) {
  const std::vector<std::string> words = Words(text);
  const std::vector<std::string> expected = Words(std::string(form));
  std::vector<FormWord> read;
  // Only NUMBER places are checked; a word elsewhere is passed on as written, with number 0. A bad
  // number ends the loop early, which leaves read shorter than the form and so fails the test
  // below.
  for (std::size_t i = 0; i < words.size() && i < expected.size(); ++i) {
    FormWord w{words[i], 0};
    if (expected[i] == "NUMBER") {
      const std::optional<int> number = WholeNumber(words[i]);
      if (!number) break;
      w.number = *number;
    }
    read.push_back(std::move(w));
  }
  if (words.size() != expected.size() || read.size() != expected.size()) {
    Refuse(operation, text, form);
    return std::nullopt;
  }
  return read;
}

}  // namespace gz::menu
