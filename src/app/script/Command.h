#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/script/ClockSetting.h"

namespace gz::app::script {

enum class Verb {
  Seed,
  Clock,
  SetInt,
  SetFloat,
  SetString,
  Scene,
  Frames,
  Wait,
  Step,
  Restart,
  Press,
  Call,
  AdsFill,
  AdsPayout,
  AdsFail,
  AdsClosed,
  Network,
  Kill,
  Headshot,
  PlayerHp,
  PlayerNoTarget,
  PlayerGod,
  Enter,
  Leave,
  Touch,
  Input,
  RandomNext,
  ExpectInt,
  ExpectFloat,
  ExpectString,
  ExpectField,
  ExpectActive,
  ExpectInactive,
  ExpectText,
  ExpectFill,
  ExpectScene,
  ExpectTimescale,
  ExpectEvent,
  ExpectNoEvent,
  ExpectEvents,
  EventsClear,
  ExpectLog,
  ExpectSound,
  ExpectNoSound,
  SoundsClear,
  PrintKey,
  PrintMember,
};

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

[[nodiscard]] const char* OpText(Op op);

// A value written in a script: 3, 2.5, true, "text".
using Literal = std::variant<int, double, bool, std::string>;

[[nodiscard]] std::string LiteralText(const Literal& value);

// `Class.member` or `Class.member[i]`.
struct MemberPath {
  std::string className;
  std::string member;
  std::optional<std::size_t> index;
  [[nodiscard]] std::string Text() const;
};

// One line of a script, checked and ready to run.
struct Command {
  int line = 0;
  std::string source;  // the line as written, for transcripts and messages
  Verb verb = Verb::Frames;
  std::string key;    // store key, object name, event name, input button, log text
  std::string token;  // attribution token of an event
  bool hasToken = false;
  MemberPath path;
  std::optional<Literal> value;  // handler argument or expected value
  Op op = Op::Eq;
  std::int64_t count = 0;  // N
  double number = 0.0;     // seconds, X
  bool flag = false;       // on / ready / down; for clock: an offset was given
  bool rewarded = false;   // ads fill: rewarded (else interstitial)
  ClockSetting clock;
};

}  // namespace gz::app::script
