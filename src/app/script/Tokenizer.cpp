/*
 * Walks the line once with a single index. A word is added only when it is complete, so on an
 * error the words before it are still in the result and error has to be tested first.
 */
#include "app/script/Tokenizer.h"

namespace gz::app::script {
namespace {
bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}
}  // namespace

TokenizedLine Tokenize(std::string_view line) {
  TokenizedLine out;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    Word word;
    if (line[i] == '"') {
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          // Tests for the end first, so a backslash as the last character is an error and not a
          // read past the line.
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
            out.error = "unknown escape in quoted text (only \\\" and \\\\ are allowed)";
            return out;
          }
          word.text += line[i++];
          continue;
        }
        word.text += c;
      }
      if (!closed) {
        out.error = "quoted text is not closed";
        return out;
      }
      // "a"b is refused, while "a"#b gives the word a and a comment.
      if (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
        out.error = "a closing quote must be followed by a space";
        return out;
      }
    } else {
      // ab#c gives the word ab; the # is left for the outer loop, which stops there.
      while (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
        if (line[i] == '"') {
          out.error = "a quote inside a word (put the whole text in quotes)";
          return out;
        }
        word.text += line[i++];
      }
    }
    out.words.push_back(std::move(word));
  }
  return out;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace gz::app::script
