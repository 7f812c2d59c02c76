#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/Command.h"
#include "app/script/Outcome.h"

namespace gz::app::script {

class Session;

// How one argument of a command is read, and which slot of Command it fills.
enum class ArgKind {
  Whole,       // count: a whole number from min to max
  Integer,     // number: any whole number (the store's ints)
  Number,      // number: a number from min to max (below max when `belowMax`, above min when `aboveMin`)
  Coordinate,  // numbers: a number, appended
  Optional,    // numbers: a number, appended, when one is left on the line
  Key,         // key: any word (store key, object name, event name, button, text)
  Text,        // value: any word, as text
  Token,       // token: an optional word (hasToken tells)
  Body,        // body: any word (an object name)
  Keyword,     // nothing: the word `usage` itself ("by")
  Op,          // op: == != < <= > >=
  TextOp,      // op: == or != only
  Switch,      // flag: `usage` is "on|off": the first word sets it, the second clears it
  Clock,       // clock, flag: YYYY-MM-DD HH:MM:SS [+HH:MM]
  Handler,     // path, value: a bound button handler and its argument
  Operation,   // path, value: a bound operation and its argument
  Field,       // path: a bound field or static holding one of `types` (an array with an index)
  AnyField,    // path: any bound field or static (an array whole or by index)
  FieldValue,  // value: a literal of the type of the field read just before
  Printable,   // path or key: Component.field when Component is bound, else a store key
};

struct Arg {
  ArgKind kind;
  const char* usage;      // as the reference writes it: "N", "KEY", "Component.field"; "by"; "on|off"
  const char* what = "";  // for messages: "the number of frames"
  double min = 0.0;
  double max = 0.0;
  bool belowMax = false;
  const char* types = "";  // Field: the element types it may hold, "int|float|bool|string"
  bool aboveMin = false;
};

using RunCommand = Outcome (*)(Session& session, const Command& command);

// One scenario command: its name (one or more words), its arguments, whether it is an
// expectation (counted, and reported as `expected …, got …`) and how it runs.
struct CommandSpec {
  std::string_view name;
  std::vector<Arg> args;
  bool expectation = false;
  RunCommand run = nullptr;
};

// Every command of the scenario language. Rows that share a name are one command's forms: the
// first form that reads the line takes it.
[[nodiscard]] const std::vector<CommandSpec>& CommandTable();

}  // namespace gz::app::script
