/*
 * Feeds script lines to Tokenize and checks the text of the words and whether each was written in
 * quotes, then checks that Quote turns a text into one word that Tokenize reads back. A refused
 * line is recognised by its non-empty error.
 */
#include "app/script/Tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gz::app::script {
namespace {

struct Case {
  const char* line;
  std::vector<std::string> words;
  // Runs parallel to words and must be as long, because the test loop indexes both with one
  // counter.
  std::vector<bool> quoted;
};

TEST(Tokenizer, SplitsWordsQuotesAndComments) {
  const std::vector<Case> cases = {
      {"", {}, {}},
      {"   \t ", {}, {}},
      {"# only a comment", {}, {}},
      {"frames 2", {"frames", "2"}, {false, false}},
      {"  wait\t4.5   ", {"wait", "4.5"}, {false, false}},
      {"expect int cash == 200 # after the gift", {"expect", "int", "cash", "==", "200"}, {0, 0, 0, 0, 0}},
      {"set string k \"two words\"", {"set", "string", "k", "two words"}, {0, 0, 0, 1}},
      {R"(expect log "a \"quoted\" \\ text")", {"expect", "log", R"(a "quoted" \ text)"}, {0, 0, 1}},
      {"set string k \"#not a comment\"", {"set", "string", "k", "#not a comment"}, {0, 0, 0, 1}},
      {"set string k \"\"", {"set", "string", "k", ""}, {0, 0, 0, 1}},
      {"print x#comment", {"print", "x"}, {0, 0}},
      {"input \"Fire\"# held", {"input", "Fire"}, {0, 1}},
  };
  for (const Case& c : cases) {
    const TokenizedLine t = Tokenize(c.line);
    ASSERT_TRUE(t.error.empty()) << c.line << ": " << t.error;
    ASSERT_EQ(t.words.size(), c.words.size()) << c.line;
    for (std::size_t i = 0; i < c.words.size(); ++i) {
      EXPECT_EQ(t.words[i].text, c.words[i]) << c.line;
      EXPECT_EQ(t.words[i].quoted, static_cast<bool>(c.quoted[i])) << c.line;
    }
  }
}

// Each line breaks one rule: a quote left open, the escape \n, text right after a closing quote, a
// quote inside a bare word, and a backslash with nothing after it.
TEST(Tokenizer, RefusesMalformedQuotes) {
  for (const char* line : {"expect log \"open", R"(expect log "bad \n escape")", "expect log \"a\"b",
                           "set string k ab\"c\"", R"(x "ends with \)"}) {
    EXPECT_FALSE(Tokenize(line).error.empty()) << line;
  }
}

// Quoting "" must give one quoted empty word, whereas an empty line gives no words.
TEST(Tokenizer, QuoteReadsBackUnchanged) {
  for (const char* text : {"", "plain", "two words", R"(a "b" \ c)", "#hash"}) {
    const TokenizedLine t = Tokenize(Quote(text));
    ASSERT_EQ(t.words.size(), 1u) << text;
    EXPECT_EQ(t.words[0].text, text);
    EXPECT_TRUE(t.words[0].quoted);
  }
}

}  // namespace
}  // namespace gz::app::script
