#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/script/ClockSetting.h"

namespace gz::app::script {

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

[[nodiscard]] const char* OpText(Op op);

// A value written in a script: 3, 2.5, true, "text".
using Literal = std::variant<int, double, bool, std::string>;

[[nodiscard]] std::string LiteralText(const Literal& value);

// One member on the way to a record's member: `missions[3]` in `GameOverScrn.missions[3].clear1`.
struct PathStep {
  std::string member;
  std::optional<std::size_t> index;
};

// `Class.member` or `Class.member[i]`; through records `Class.rec.member`, `Class.recs[i].member`.
// `member` and `index` name the last member, `via` the record fields that lead to it.
struct MemberPath {
  std::string className;
  std::vector<PathStep> via;
  std::string member;
  std::optional<std::size_t> index;
  [[nodiscard]] std::string Text() const;
};

struct CommandSpec;  // a row of the command table (CommandTable.h)

// One line of a script, checked and ready to run. Each argument of the row's shape lands in the
// slot its kind names.
struct Command {
  int line = 0;
  std::string source;                 // the line as written, for transcripts and messages
  const CommandSpec* spec = nullptr;  // what the line is, and how it runs
  std::string key;                    // store key, object name, event name, input button, log text, URL
  std::string token;                  // attribution token of an event
  bool hasToken = false;
  std::string body;  // the body of `enter … by BODY`
  MemberPath path;
  std::optional<Literal> value;  // handler argument, field value or expected value (absent for a vector's,
                                 // which is in `numbers`)
  Op op = Op::Eq;
  std::int64_t count = 0;       // N
  double number = 0.0;          // seconds, X
  std::vector<double> numbers;  // coordinates: X Y Z and what follows them
  bool flag = false;            // on / ready / down; for clock: an offset was given
  ClockSetting clock;

  [[nodiscard]] std::string_view Name() const;  // the row's name: "expect int", "frames"
};

}  // namespace gz::app::script
