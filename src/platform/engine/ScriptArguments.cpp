/*
 * Turns the text argument of a script operation into typed values. Text is split at whitespace,
 * each word goes through a strict reader that must consume all of it, and the result is either
 * complete or empty. The pair readers share one template that makes the second word optional,
 * while ReadForm takes its word count and number positions from the form string itself. Each
 * refusal logs one error with the operation, the text and the expected form, so callers need only
 * test the optional.
 */
#include "platform/engine/ScriptArguments.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "platform/engine/Engine.h"

namespace platform::engine {
namespace {

// stoi stops at the first character it can't use, so "12ab" gives 12 with used at 2; comparing
// with the word's size refuses it. Out-of-range numbers throw and also end as nullopt.
std::optional<int> WholeNumber(const std::string& word) {
  std::size_t used = 0;
  try {
    const int value = std::stoi(word, &used);
    if (used == word.size()) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::optional<float> FiniteNumber(const std::string& word) {
  std::size_t used = 0;
  try {
    const float value = std::stof(word, &used);
    // stof also accepts "nan" and "inf", which isfinite keeps out.
    if (used == word.size() && std::isfinite(value)) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::optional<bool> Flag(const std::string& word) {
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

void Refuse(std::string_view operation, const std::string& text, std::string_view form) {
  Log::Error(fmt::format("{} \"{}\": expected \"{}\"", operation, text, form));
}

// "FIRST [SECOND]", each word read by its own reader; nothing (logged) for any other text.
template <class First, class Second>
std::optional<FirstAndSecond<First, Second>> ReadPair(
    const std::string& text, std::string_view operation, std::string_view form,
    std::optional<First> (*readFirst)(const std::string&),
    std::optional<Second> (*readSecond)(const std::string&)) {
  const std::vector<std::string> words = SplitWords(text);
  std::optional<First> first = words.empty() ? std::nullopt : readFirst(words[0]);
  std::optional<Second> second = words.size() == 2 ? readSecond(words[1]) : std::nullopt;
  // A missing second word is fine, an unreadable one is not: "5" gives 5 and an empty second, "5
  // x" is refused.
  if (!first || words.size() > 2 || (words.size() == 2 && !second)) {
    Refuse(operation, text, form);
    return std::nullopt;
  }
  return FirstAndSecond<First, Second>{*first, second};
}
}  // namespace

std::vector<std::string> SplitWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::optional<IntArguments> ReadInts(const std::string& text, std::string_view operation) {
  return ReadPair<int, int>(text, operation, "NUMBER [NUMBER]", WholeNumber, WholeNumber);
}

std::optional<IntAndFlag> ReadIntAndFlag(const std::string& text, std::string_view operation) {
  const auto read = ReadPair<int, bool>(text, operation, "NUMBER [true|false]", WholeNumber, Flag);
  if (!read) return std::nullopt;
  return IntAndFlag{read->first, read->second};
}

std::optional<FloatArguments> ReadFloats(const std::string& text, std::string_view operation,
                                         std::string_view form) {
  return ReadPair<float, float>(text, operation, form, FiniteNumber, FiniteNumber);
}

// Only NUMBER positions are checked; any other form word accepts whatever stands there, with
// number left at 0.
std::optional<std::vector<FormWord>> ReadForm(const std::string& text, std::string_view operation,
                                              std::string_view form) {
  const std::vector<std::string> words = SplitWords(text);
  const std::vector<std::string> expected = SplitWords(std::string(form));
  std::vector<FormWord> read;
  for (std::size_t i = 0; i < words.size() && i < expected.size(); ++i) {
    FormWord w{words[i], 0};
    if (expected[i] == "NUMBER") {
      const std::optional<int> number = WholeNumber(words[i]);
      if (!number) break;
      w.number = *number;
    }
    read.push_back(std::move(w));
  }
  // Both sizes matter: for "NUMBER NUMBER", "1 x" stops with one word read, while "1 2 3" reads
  // two but has three words.
  if (words.size() != expected.size() || read.size() != expected.size()) {
    Refuse(operation, text, form);
    return std::nullopt;
  }
  return read;
}

}  // namespace platform::engine
