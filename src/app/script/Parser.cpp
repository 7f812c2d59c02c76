/*
 * Turns script text into checked commands and stops at the first line that fails. ParseScript
 * first makes sure a recording has its ending, then tokenizes line by line and hands the words to
 * ParseLine, which tries the rows of CommandTable whose name fits. For each such row a fresh
 * LineParser goes through the row's arguments in order, pulling words from Args and writing into a
 * copy of the Command, and the copy is kept if the whole line was read. A field argument and an
 * operator leave state in the LineParser for the value after them, so a row must list field,
 * operator and value in that order. Classes and members are looked up in Reflection, which must
 * know them before the parse.
 */
#include "app/script/Parser.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "app/script/CommandTable.h"
#include "app/script/NumberText.h"
#include "app/script/Tokenizer.h"
#include "platform/engine/Reflection.h"

namespace gz::app::script {
namespace {
namespace engine = platform::engine;

// A line's words after the command name, with the error of the first bad one.
class Args {
 public:
  // Holds a reference, so the words must outlive it. The starting index is the number of words in
  // the command's name: after a two-word name, reading begins at index 2.
  Args(const std::vector<Word>& words, std::size_t first) : words(words), next(first) {}

  [[nodiscard]] bool Done() const { return next >= words.size(); }
  // This cannot wrap below zero: next stops at the word count, and ParseLine has matched the whole
  // name before passing its length.
  [[nodiscard]] std::size_t Left() const { return words.size() - next; }
  [[nodiscard]] const Word* Peek() const { return Done() ? nullptr : &words[next]; }
  const Word* Take() {
    // A missing word raises asked and leaves next alone, so Done and Left stay right while Taken
    // still grows. With three words all read, one more Take returns null and Taken gives 4.
    if (Done()) return ++asked, nullptr;
    return &words[next++];
  }
  // Words read so far, counting a missing one asked for as read: how far a form got.
  [[nodiscard]] std::size_t Taken() const { return next + asked; }

 private:
  const std::vector<Word>& words;
  std::size_t next;
  std::size_t asked = 0;
};

// Takes the word only if all of it is a whole number that fits 64 bits. Quoted digits stay text,
// so "5" in quotes is no number.
std::optional<std::int64_t> ToInt(const Word& w) {
  if (w.quoted || w.text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* first = w.text.data();
  const char* last = first + w.text.size();
  // from_chars does not accept a leading plus, so it is stepped over here. Without the check for a
  // minus after it, +-5 would then read as -5.
  if (*first == '+' && ++first != last && *first == '-') return std::nullopt;
  auto [end, ec] = std::from_chars(first, last, value);
  // end != last refuses a number with something behind it, such as 12a or 1.5. A lone plus leaves
  // nothing to read and fails too, as does a value beyond 64 bits.
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

// Also accepts whole numbers, so callers that need to tell 5 from 5.0 must ask ToInt first, as
// ToLiteral does.
std::optional<double> ToNumber(const Word& w) {
  if (w.quoted || w.text.empty()) return std::nullopt;
  const char* first = w.text.data();
  const char* last = first + w.text.size();
  if (*first == '+' && ++first != last && *first == '-') return std::nullopt;
  if (first == last) return std::nullopt;
  // Digits, one point and an exponent only: from_chars alone would also take "inf" and "nan".
  for (const char* p = first; p != last; ++p)
    if (!((*p >= '0' && *p <= '9') || *p == '.' || *p == '-' || *p == '+' || *p == 'e' || *p == 'E'))
      return std::nullopt;
  double value = 0.0;
  auto [end, ec] = std::from_chars(first, last, value);
  // The character check above still lets through 1.2.3 and 1e. from_chars stops partway in both,
  // so end != last refuses them. 1e999 comes back as out of range.
  if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The order of the tests decides the type. Quoted words are text whatever they hold, so "true" in
// quotes is no bool, and ToInt runs before ToNumber so that 5 becomes an int while 5.0 becomes a
// double. A plain word that is none of these gives nullopt.
std::optional<Literal> ToLiteral(const Word& w) {
  if (w.quoted) return Literal{w.text};
  if (w.text == "true") return Literal{true};
  if (w.text == "false") return Literal{false};
  if (auto i = ToInt(w)) {
    if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
      return Literal{static_cast<int>(*i)};
    // 3000000000 does not fit an int and becomes a double. Code that insists on an int literal,
    // such as setting an int field, therefore refuses it.
    return Literal{static_cast<double>(*i)};
  }
  if (auto d = ToNumber(w)) return Literal{*d};
  return std::nullopt;
}

std::optional<Op> ToOp(const Word& w) {
  if (w.quoted) return std::nullopt;
  static const std::map<std::string, Op, std::less<>> ops = {{"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt},
                                                             {"<=", Op::Le}, {">", Op::Gt},  {">=", Op::Ge}};
  auto it = ops.find(w.text);
  if (it == ops.end()) return std::nullopt;
  return it->second;
}

// The size test keeps a bare "[]" from counting as an array, so ElementType cannot cut a type down
// to nothing.
bool IsArrayType(const std::string& type) {
  return type.size() > 2 && type.ends_with("[]");
}
// Gives int for int[] and returns a type that is no array unchanged.
std::string ElementType(const std::string& type) {
  return IsArrayType(type) ? type.substr(0, type.size() - 2) : type;
}
// Handlers and operations are run, not read, so a path cannot pass through one or take a value
// from it.
bool IsValueMember(const engine::MemberInfo& m) {
  return m.kind == engine::MemberKind::Field || m.kind == engine::MemberKind::Static;
}

// Thrown nowhere: each step returns its reason, and the first one stops the parse.
using Reason = std::string;

// One attempt to read a line as one form. Each step returns an empty Reason on success, and on
// failure may leave cmd half filled, so the caller has to throw that command away. ParseLine makes
// a new one for each form, which keeps member and sawOp of a failed form out of the next.
struct LineParser {
  const std::vector<Word>& words;
  Command& cmd;
  const engine::MemberInfo* member = nullptr;  // the field read last, for the value that follows
  bool sawOp = false;                          // an operator was read: a value is compared, not set

  // `Class.member[i]`, naming a bound class and member; through record fields
  // `Class.rec.member` and `Class.recs[i].member`, each step a member of the record before it.
  Reason Path(const Word* w, const engine::MemberInfo** member) {
    if (!w || w->quoted) return "expected Component.member";
    const std::string& text = w->text;
    const auto dot = text.find('.');
    // The first dot needs text on both sides. Past this check at least one member step follows,
    // which the use of steps.back() below relies on.
    if (dot == std::string::npos || dot == 0 || dot + 1 >= text.size())
      return fmt::format("expected Component.member, got {}", text);
    MemberPath path;
    path.className = text.substr(0, dot);
    std::vector<PathStep> steps;
    // start may equal the size so that a trailing dot is caught. In A.b. the first turn reads b
    // and sets start to 4, the length of the text, and the second turn finds an empty step and
    // refuses it. Without the dot, start ends one past the size and the loop stops.
    for (std::size_t start = dot + 1; start <= text.size();) {
      std::size_t end = text.find('.', start);
      if (end == std::string::npos) end = text.size();
      std::string rest = text.substr(start, end - start);
      if (rest.empty()) return fmt::format("expected Component.member, got {}", text);
      PathStep step;
      if (const auto open = rest.find('['); open != std::string::npos) {
        // Needs a name before the bracket and a closing bracket at the end. The end check comes
        // first, so the length in the next line cannot wrap for a step like a[.
        if (rest.back() != ']' || open == 0) return fmt::format("bad index in {}", text);
        // For recs[2] open is 4 and the size 7, which leaves one character from position 5: the 2.
        // For recs[] it leaves none, which is refused below.
        const std::string digits = rest.substr(open + 1, rest.size() - open - 2);
        // ToInt would accept a sign, so +1 and -0 are refused separately. The index is not
        // compared with the array's length, because the parser has only the member's description
        // and no object.
        auto index = ToInt(Word{digits, false});
        if (!index || *index < 0 || digits.empty() || digits[0] == '+' || digits[0] == '-')
          return fmt::format("bad index in {}", text);
        step.index = static_cast<std::size_t>(*index);
        rest = rest.substr(0, open);
      }
      step.member = rest;
      steps.push_back(std::move(step));
      start = end + 1;
    }
    const engine::ClassInfo* info = engine::Reflection::Find(path.className);
    if (!info) return fmt::format("unknown component {}", path.className);
    // A record has no instance of its own to look up, so it can be a step in a path but not its
    // start.
    if (info->record)
      return fmt::format("{} is a record, not a component: reach it through a field that holds one",
                         path.className);
    const engine::MemberInfo* m = nullptr;
    std::string at = path.className;  // the class or record field the next step is a member of
    // Walks from class to class. For Class.recs[1].x, recs is found in Class, info moves to the
    // record type that recs holds, and x is then found there. at grows along the way so that a
    // message names the exact step that failed.
    for (std::size_t i = 0; i < steps.size(); ++i) {
      m = info->Find(steps[i].member);
      if (!m) return fmt::format("{} has no bound member {}", at, steps[i].member);
      at += "." + steps[i].member;
      // The last step leaves before the record checks since it may be a plain field, an array or a
      // handler. Its kind and its index are judged by the callers of Path.
      if (i + 1 == steps.size()) break;
      // A step before the last must hold a record, and an array of them takes an index.
      info = m->recordType == typeid(void) ? nullptr : engine::Reflection::Find(m->recordType);
      // info is null both for a member that holds no record and for a record type that Reflection
      // does not know.
      if (!info || !IsValueMember(*m)) return fmt::format("{} holds {}, not a record", at, m->type);
      if (IsArrayType(m->type) != steps[i].index.has_value())
        return steps[i].index ? fmt::format("{} is not an array ({})", at, m->type)
                              : fmt::format("{} is an array ({}): give an index, {}[0]", at, m->type, at);
      if (steps[i].index) at += fmt::format("[{}]", *steps[i].index);
    }
    // The last step becomes member and index and the ones before it become via, so via is empty
    // for a plain Class.member. Both are copied before pop_back, which would leave back() naming
    // another step.
    path.member = steps.back().member;
    path.index = steps.back().index;
    steps.pop_back();
    path.via = std::move(steps);
    cmd.path = std::move(path);
    *member = m;
    return {};
  }

  // A field or static holding a value of one of `types` (element types for arrays).
  Reason ValuePath(const Word* w, const std::vector<std::string>& types, bool needIndex,
                   const engine::MemberInfo** out) {
    const engine::MemberInfo* m = nullptr;
    // On success Path has filled cmd.path, which the messages below use to name the field.
    if (Reason r = Path(w, &m); !r.empty()) return r;
    if (!IsValueMember(*m))
      return fmt::format("{} is a {}, not a field", cmd.path.Text(), engine::KindName(m->kind));
    const bool array = IsArrayType(m->type);
    if (cmd.path.index && !array) return fmt::format("{} is not an array ({})", cmd.path.member, m->type);
    // Without needIndex a whole array may be named, which AnyField and print allow.
    if (!cmd.path.index && array && needIndex)
      return fmt::format("{} is an array ({}): give an index, {}[0]", cmd.path.member, m->type,
                         cmd.path.Text());
    const std::string element = ElementType(m->type);
    // An empty type list accepts a whole record. With types given, the path has to go on to a
    // member inside it, and the message says so instead of listing types.
    if (element == "record" && (cmd.path.index || !array) && !types.empty())
      return fmt::format("{} is a record: name one of its members, {}.member", cmd.path.Text(),
                         cmd.path.Text());
    // An empty list starts out as fitting. Otherwise one match is enough, and it is the element
    // type that counts: int[] fits int.
    bool fits = types.size() == 0;
    for (const std::string& t : types) fits = fits || element == t;
    if (!fits) {
      std::string wanted;
      for (const std::string& t : types) wanted += (wanted.empty() ? "" : " or ") + t;
      return fmt::format("{} holds {}, not {}", cmd.path.Text(), m->type, wanted);
    }
    if (out) *out = m;
    return {};
  }

  // Both ends of the range are allowed, and the result goes into cmd.count. A missing word and a
  // bad one fail alike, but the message shows what was got only when there was a word.
  Reason Int(const Word* w, std::int64_t min, std::int64_t max, const char* what) {
    auto v = w ? ToInt(*w) : std::nullopt;
    if (!v || *v < min || *v > max)
      return fmt::format("{} must be a whole number from {} to {}{}", what, min, max,
                         w ? fmt::format(", got {}", w->text) : std::string());
    cmd.count = *v;
    return {};
  }

  // Both ends are allowed here too. The result goes into cmd.number, where Read applies a stricter
  // upper end or moves it to the list of coordinates.
  Reason Number(const Word* w, double min, double max, const char* what) {
    auto v = w ? ToNumber(*w) : std::nullopt;
    if (!v || *v < min || *v > max)
      return fmt::format("{} must be a number from {} to {}{}", what, min, max,
                         w ? fmt::format(", got {}", w->text) : std::string());
    cmd.number = *v;
    return {};
  }

  // Takes a plain or a quoted word, so a key with blanks in it can be given in quotes.
  Reason Text(const Word* w, const char* what) {
    if (!w) return fmt::format("expected {}", what);
    cmd.key = w->text;
    return {};
  }

  Reason OnOff(const Word* w, const char* on, const char* off) {
    // The comma sets the flag and then returns an empty reason, which means success.
    if (w && !w->quoted && w->text == on) return cmd.flag = true, Reason{};
    if (w && !w->quoted && w->text == off) return cmd.flag = false, Reason{};
    return fmt::format("expected {} or {}", on, off);
  }

  Reason Operator(const Word* w) {
    auto op = w ? ToOp(*w) : std::nullopt;
    if (!op) return "expected one of == != < <= > >=";
    cmd.op = *op;
    // FieldValue and VectorValue look at this to tell a comparison from a write.
    sawOp = true;
    return {};
  }

  // Reads the operator stored in cmd, so it has to run after Operator.
  Reason EqualityOnly() {
    if (cmd.op != Op::Eq && cmd.op != Op::Ne) return "texts compare only with == or !=";
    return {};
  }

  // A handler argument, converted to the type the handler takes.
  Reason CallArgument(const engine::MemberInfo& m, const Word* w) {
    if (m.type == "void") {
      if (w) return fmt::format("{} takes no argument", cmd.path.Text());
      return {};
    }
    if (!w) return fmt::format("{} takes one {} argument", cmd.path.Text(), m.type);
    auto lit = ToLiteral(*w);
    // A string handler takes the word as it stands, quoted or not: 12 arrives as the text 12 and
    // not as a number.
    if (m.type == "string") {
      cmd.value = Literal{w->text};
      return {};
    }
    if (m.type == "int" && lit && std::holds_alternative<int>(*lit)) return cmd.value = lit, Reason{};
    // A whole number is accepted for a float and keeps its int form in the literal. The check is
    // on the kind of literal, and nothing is converted to float here.
    if (m.type == "float" && lit &&
        (std::holds_alternative<int>(*lit) || std::holds_alternative<double>(*lit)))
      return cmd.value = lit, Reason{};
    if (m.type == "bool" && lit && std::holds_alternative<bool>(*lit)) return cmd.value = lit, Reason{};
    if (m.type == "ref") {
      // An object of the running scene, by name; found when the call runs.
      cmd.value = Literal{w->text};
      cmd.key = w->text;
      return {};
    }
    return fmt::format("{} takes one {} argument, got {}", cmd.path.Text(), m.type, w->text);
  }

  // The value of a plain field, checked against its type: compared with it after an operator,
  // else written into it (`set field`), where an int field takes only a whole number.
  Reason FieldValue(const engine::MemberInfo& m, const Word* w) {
    if (!w) return "expected a value";
    auto lit = ToLiteral(*w);
    // A plain word such as hello is refused, because a text has to be quoted to be told from a
    // mistyped number or bool.
    if (!lit) return fmt::format("expected a number, true, false or a quoted text, got {}", w->text);
    const char* use = sawOp ? "compare with" : "set it to";
    const std::string type = ElementType(m.type);
    const bool numeric = std::holds_alternative<int>(*lit) || std::holds_alternative<double>(*lit);
    if ((type == "int" || type == "float") && !numeric)
      return fmt::format("{} is a number ({}): {} a number", cmd.path.Text(), m.type, use);
    // Only a write is this strict. An int field may be compared with 1.5, as in a test for less
    // than 1.5, but cannot be set to it.
    if (type == "int" && !sawOp && !std::holds_alternative<int>(*lit))
      return fmt::format("{} is an int: {} a whole number", cmd.path.Text(), use);
    if (type == "bool" && !std::holds_alternative<bool>(*lit))
      return fmt::format("{} is a bool: {} true or false", cmd.path.Text(), use);
    if (type == "string" && !std::holds_alternative<std::string>(*lit))
      return fmt::format("{} is a string: {} a quoted text", cmd.path.Text(), use);
    if ((type == "bool" || type == "string") && cmd.op != Op::Eq && cmd.op != Op::Ne)
      return fmt::format("{} is a {}: compare with == or !=", cmd.path.Text(), type);
    cmd.value = lit;
    return {};
  }

  // A Vector3 (three numbers) or a Vector2 (two): compared with == or != only, number by number.
  static std::size_t VectorSize(const std::string& type) {
    if (type == "Vector3") return 3;
    if (type == "Vector2") return 2;
    // Zero means no vector. Read uses it as the test that sends a field to VectorValue or to
    // FieldValue.
    return 0;
  }
  // The caller has taken the first number already, and the others are pulled from rest. A vector
  // uses up several words, which is why Args is passed in.
  Reason VectorValue(const engine::MemberInfo& m, const Word* first, Args* rest) {
    const std::size_t n = VectorSize(ElementType(m.type));
    if (sawOp && cmd.op != Op::Eq && cmd.op != Op::Ne)
      return fmt::format("{} is a {}: compare with == or !=", cmd.path.Text(), m.type);
    cmd.numbers.clear();
    // Stops without taking a word once n numbers are held. A fourth number after a Vector3 stays
    // in Args, and ParseLine reports it as unexpected. If the words run out first, Take gives null
    // and the count below is too small.
    for (const Word* w = first; w; w = cmd.numbers.size() < n && rest ? rest->Take() : nullptr) {
      const auto v = ToNumber(*w);
      if (!v) return fmt::format("{} is a {}: give {} numbers, got {}", cmd.path.Text(), m.type, n, w->text);
      cmd.numbers.push_back(*v);
    }
    if (cmd.numbers.size() < n) return fmt::format("{} is a {}: give {} numbers", cmd.path.Text(), m.type, n);
    // A vector lives in numbers, so value is left empty and does not carry a second answer.
    cmd.value.reset();
    return {};
  }

  // One argument of the row's shape.
  Reason Read(const Arg& arg, Args& a);
};

// Takes the words for one argument and stores the result in the part of cmd that its kind stands
// for. Some kinds share a part, such as Key and Printable with key, or Integer and Number with
// number, so a row that used both would keep only the later one.
Reason LineParser::Read(const Arg& arg, Args& a) {
  switch (arg.kind) {
    case ArgKind::Whole:
      return Int(a.Take(), static_cast<std::int64_t>(arg.min), static_cast<std::int64_t>(arg.max), arg.what);
    // Unlike Whole, this has no range and stores into number instead of count.
    case ArgKind::Integer: {
      const Word* w = a.Take();
      auto v = w ? ToInt(*w) : std::nullopt;
      if (!v)
        return fmt::format("{} must be a whole number{}", arg.what,
                           w ? fmt::format(", got {}", w->text) : std::string());
      cmd.number = static_cast<double>(*v);
      return {};
    }
    case ArgKind::Number: {
      // The lower end is excluded and the upper one allowed: from 0 to 10, 0 is refused while 0.1
      // and 10 pass. belowMax is not looked at in this branch.
      if (arg.aboveMin) {
        const Word* w = a.Take();
        const auto v = w ? ToNumber(*w) : std::nullopt;
        if (!v || !(*v > arg.min) || *v > arg.max)
          return fmt::format("{} must be a number above {} and at most {}{}", arg.what, NumberText(arg.min),
                             NumberText(arg.max), w ? fmt::format(", got {}", w->text) : std::string());
        cmd.number = *v;
        return {};
      }
      if (Reason r = Number(a.Take(), arg.min, arg.max, arg.what); !r.empty()) return r;
      // Number has already allowed the upper end, so it is taken out again here: with a maximum of
      // 10, 10 is refused and 9.9 passes.
      if (arg.belowMax && !(cmd.number < arg.max))
        return fmt::format("{} must be below {}", arg.what, arg.max);
      return {};
    }
    // With no word left, numbers just stays shorter. A word that is there must be a proper
    // coordinate.
    case ArgKind::Optional:
      if (a.Done()) return {};
      [[fallthrough]];
    case ArgKind::Coordinate: {
      if (Reason r = Number(a.Take(), arg.min, arg.max, arg.what); !r.empty()) return r;
      // Number leaves its result in cmd.number, so it is moved to the list and number is put back
      // to zero. The coordinates 0.5 and -1 end up as numbers {0.5, -1} with number 0.
      cmd.numbers.push_back(cmd.number);
      cmd.number = 0.0;
      return {};
    }
    case ArgKind::Key:
      return Text(a.Take(), arg.what);
    // Stays a text even if it looks like a number, since ToLiteral is not asked.
    case ArgKind::Text: {
      const Word* w = a.Take();
      if (!w) return fmt::format("expected {}", arg.what);
      cmd.value = Literal{w->text};
      return {};
    }
    case ArgKind::Token:
      // The word may be missing. hasToken tells that case from an empty quoted one.
      if (const Word* t = a.Done() ? nullptr : a.Take()) {
        cmd.token = t->text;
        cmd.hasToken = true;
      }
      return {};
    case ArgKind::Body: {
      const Word* w = a.Take();
      if (!w) return fmt::format("expected {}", arg.what);
      cmd.body = w->text;
      return {};
    }
    // The row's usage text is itself the word that must stand here, unquoted.
    case ArgKind::Keyword: {
      const Word* w = a.Take();
      if (!w || w->quoted || w->text != arg.usage)
        return fmt::format("expected {}{}", arg.usage, w ? fmt::format(", got {}", w->text) : std::string());
      return {};
    }
    case ArgKind::Op:
      return Operator(a.Take());
    case ArgKind::TextOp:
      if (Reason r = Operator(a.Take()); !r.empty()) return r;
      return EqualityOnly();
    case ArgKind::Switch: {
      const std::string_view choice = arg.usage;
      // Splits the usage text at the bar: on|off gives on for true and off for false. The bar has
      // to be there, since without it both halves would be the whole text and the second choice
      // could not be reached.
      const auto bar = choice.find('|');
      const std::string on(choice.substr(0, bar)), off(choice.substr(bar + 1));
      return OnOff(a.Take(), on.c_str(), off.c_str());
    }
    case ArgKind::Clock: {
      // Each word is taken in its own statement, which fixes the order as date, time, offset. flag
      // records whether an offset was written.
      const Word* date = a.Take();
      const Word* time = a.Take();
      const Word* offset = a.Done() ? nullptr : a.Take();
      auto clock =
          date && time ? ParseClock(date->text, time->text, offset ? offset->text : "") : std::nullopt;
      if (!clock) return "expected clock YYYY-MM-DD HH:MM:SS [+HH:MM] with a real date";
      cmd.clock = *clock;
      cmd.flag = offset != nullptr;
      return {};
    }
    case ArgKind::Handler:
    case ArgKind::Operation: {
      const engine::MemberInfo* m = nullptr;
      if (Reason r = Path(a.Take(), &m); !r.empty()) return r;
      if (m->kind != engine::MemberKind::Handler && m->kind != engine::MemberKind::Operation)
        return fmt::format("{} is a {}, not a handler or operation", cmd.path.Text(),
                           engine::KindName(m->kind));
      // press is meant for buttons and call for the rest, but both run the member the same way, so
      // a script that picks the other verb still does what it says.
      if (cmd.path.index || !cmd.path.via.empty()) return "a handler takes no index";
      // A missing word is passed on as null, because the member's type decides whether that is
      // right: void wants none and the other types want one.
      return CallArgument(*m, a.Done() ? nullptr : a.Take());
    }
    case ArgKind::Field: {
      std::vector<std::string> types;
      // Cuts a list such as int|float into int and float. After the last name there is no bar, so
      // rest becomes empty and the loop ends.
      for (std::string_view rest = arg.types; !rest.empty();) {
        const auto bar = rest.find('|');
        types.emplace_back(rest.substr(0, bar));
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
      }
      return ValuePath(a.Take(), types, true, &member);
    }
    case ArgKind::AnyField:
      return ValuePath(a.Take(), {}, false, &member);
    case ArgKind::FieldValue:
      // member is set by a Field, AnyField or Printable argument earlier in the same row.
      if (!member) return "a value needs a field before it";
      if (VectorSize(ElementType(member->type))) return VectorValue(*member, a.Take(), &a);
      return FieldValue(*member, a.Take());
    case ArgKind::Printable: {
      const Word* what = a.Take();
      if (!what) return "expected print KEY or print Component.field";
      // Read as a field only if the word is unquoted and the part before its first dot is a known
      // class. Other words are keys, so a key with a dot still works, and quotes force a key even
      // when a class has that name. Once the class is known, a wrong member is an error and not a
      // key.
      if (const auto dot = what->text.find('.');
          !what->quoted && dot != std::string::npos &&
          engine::Reflection::Find(std::string_view(what->text).substr(0, dot)))
        return ValuePath(what, {}, false, &member);
      cmd.key = what->text;
      return {};
    }
  }
  return "unknown argument";
}

// The words of each row's name, in table order.
const std::vector<std::vector<std::string_view>>& NameWords() {
  // Built once, on the first call. Entry i belongs to row i of the table, which ParseLine relies
  // on, and the words are views into the rows' names, so the table has to live as long as this
  // list.
  static const std::vector<std::vector<std::string_view>> names = [] {
    std::vector<std::vector<std::string_view>> out;
    for (const CommandSpec& spec : CommandTable()) {
      std::vector<std::string_view> words;
      for (std::string_view name = spec.name; !name.empty();) {
        const auto space = name.find(' ');
        words.push_back(name.substr(0, space));
        name = space == std::string_view::npos ? std::string_view() : name.substr(space + 1);
      }
      out.push_back(std::move(words));
    }
    return out;
  }();
  return names;
}

// Compares the start of the line only, so words may follow the name. A quoted word does not match
// a name.
bool NameMatches(const std::vector<Word>& words, const std::vector<std::string_view>& name) {
  if (words.size() < name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (words[i].quoted || words[i].text != name[i]) return false;
  return true;
}

// A line no row's name matches: say what the first word may be followed by, if anything.
Reason UnknownCommand(const std::vector<Word>& words) {
  // Needs at least one word, which ParseScript ensures by skipping lines without any.
  const Word& head = words[0];
  const std::string second = words.size() > 1 && !words[1].quoted ? words[1].text : std::string();
  std::vector<std::string_view> follows;
  for (const auto& name : NameWords()) {
    // Collects the second words of the longer names that begin with this first word, each once and
    // in table order. A quoted first word collects none and ends up as an unknown command.
    if (name.size() > 1 && !head.quoted && name[0] == head.text &&
        std::find(follows.begin(), follows.end(), name[1]) == follows.end())
      follows.push_back(name[1]);
  }
  if (follows.empty()) return fmt::format("unknown command {}", head.quoted ? Quote(head.text) : head.text);
  if (head.text == "expect")
    return fmt::format("unknown expectation expect {}", second.empty() ? std::string("(nothing)") : second);
  std::string choices;
  for (std::string_view f : follows) choices += (choices.empty() ? "" : "|") + std::string(f);
  return fmt::format("expected {} {}{}", head.text, choices,
                     words.size() > 1 ? fmt::format(", got {} {}", head.text, words[1].text) : std::string());
}

// Reads one line against the rows of its command. The first form that reads the whole line takes
// it; if none does, the form that got furthest says why.
Reason ParseLine(const std::vector<Word>& words, Command& cmd) {
  // Only the rows with the longest matching name are tried. If both a and a b were names, the line
  // a b 3 would be read as a b with the argument 3, and not as a with two arguments.
  std::size_t longest = 0;
  for (const auto& name : NameWords())
    if (NameMatches(words, name)) longest = std::max(longest, name.size());
  if (longest == 0) return UnknownCommand(words);
  Reason best;
  std::size_t furthest = 0;
  const std::vector<CommandSpec>& table = CommandTable();
  for (std::size_t row = 0; row < table.size(); ++row) {
    const CommandSpec& spec = table[row];
    const auto& name = NameWords()[row];
    if (name.size() != longest || !NameMatches(words, name)) continue;
    // The copy starts with the line number and source already in cmd. A form that fails halfway
    // leaves its traces in the copy, and cmd stays as it was for the next one.
    Command attempt = cmd;
    attempt.spec = &spec;
    LineParser parser{words, attempt};
    Args a(words, name.size());
    Reason r;
    for (const Arg& arg : spec.args)
      if (r = parser.Read(arg, a); !r.empty()) break;
    // Reading all arguments is not enough: a word left over makes the form fail, so that a longer
    // form further down may still take the line.
    if (r.empty() && !a.Done()) r = fmt::format("unexpected {} after the command", a.Peek()->text);
    if (r.empty()) {
      cmd = std::move(attempt);
      return {};
    }
    // Strictly further, so among forms that got equally far the first in the table gives its
    // reason. If one form stopped after 3 words and another after 5, the second one's reason is
    // reported.
    if (best.empty() || a.Taken() > furthest) {
      best = r;
      furthest = a.Taken();
    }
  }
  // Not empty here: longest was above zero, so at least one row was tried, and it failed with a
  // reason.
  return best;
}

}  // namespace

// Gives the same texts that ToOp reads, so a printed comparison can be parsed again.
const char* OpText(Op op) {
  switch (op) {
    case Op::Eq:
      return "==";
    case Op::Ne:
      return "!=";
    case Op::Lt:
      return "<";
    case Op::Le:
      return "<=";
    case Op::Gt:
      return ">";
    case Op::Ge:
      return ">=";
  }
  return "==";
}

std::string LiteralText(const Literal& value) {
  if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&value)) return NumberText(*d);
  if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  // Quoting keeps the text true apart from the bool true in what is printed.
  return Quote(std::get<std::string>(value));
}

// Empty until ParseLine has picked a row.
std::string_view Command::Name() const {
  return spec ? spec->name : std::string_view();
}

// Puts back together what Path took apart: via holding recs[2] and the member x give
// Class.recs[2].x.
std::string MemberPath::Text() const {
  std::string out = className;
  for (const PathStep& step : via) {
    out += "." + step.member;
    if (step.index) out += fmt::format("[{}]", *step.index);
  }
  out += "." + member;
  if (index) out += fmt::format("[{}]", *index);
  return out;
}

namespace {
std::string_view WithoutBlanks(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  return line;
}

// A recording must end with its last line; the line where it stops otherwise.
std::optional<ScriptError> CutOffRecording(std::string_view text) {
  // Compares only the start of the text, as the recorder writes more behind the header on the same
  // line. Other scripts may end as they like.
  if (!text.starts_with(kRecordingHeader)) return std::nullopt;
  int lines = 0, last = 0;
  std::string_view lastText;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++lines;
    if (std::string_view line = WithoutBlanks(text.substr(start, end - start)); !line.empty()) {
      last = lines;
      lastText = line;
    }
    start = end + 1;
  }
  if (lastText == kRecordingTrailer) return std::nullopt;
  return ScriptError{last, fmt::format("the recording is cut off here (its last line, \"{}\", is missing)",
                                       kRecordingTrailer)};
}
}  // namespace

ParsedScript ParseScript(std::string_view text) {
  ParsedScript out;
  // Runs before the lines are read, so a recording broken off in mid-line is reported as cut off
  // and not as a bad command.
  if ((out.error = CutOffRecording(text))) return out;
  int line = 0;
  std::size_t start = 0;
  // start may equal the size, so an empty text is read as one empty line and gives no commands.
  // After the last line start is one past the size, which ends the loop.
  while (start <= text.size()) {
    ++line;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    TokenizedLine tokens = Tokenize(raw);
    if (!tokens.error.empty()) {
      out.error = ScriptError{line, tokens.error};
      return out;
    }
    if (tokens.words.empty()) {
      // The line has no words, so the first # cannot be part of a quoted text and must begin the
      // comment.
      if (const auto hash = raw.find('#'); hash != std::string_view::npos)
        out.notes.push_back({line, std::string(raw.substr(hash + 1))});
      continue;
    }
    Command cmd;
    cmd.line = line;
    // Shown as its words, without blanks or a comment around them.
    cmd.source.clear();
    // Built from the words, so runs of blanks shrink to one and quoted texts get their quotes
    // back.
    for (const Word& w : tokens.words) {
      if (!cmd.source.empty()) cmd.source += ' ';
      cmd.source += w.quoted ? Quote(w.text) : w.text;
    }
    if (Reason r = ParseLine(tokens.words, cmd); !r.empty()) {
      // The commands read before this line stay in the result, so a caller has to look at error
      // before running them.
      out.error = ScriptError{line, r};
      return out;
    }
    out.commands.push_back(std::move(cmd));
    if (end == text.size()) break;
  }
  return out;
}

}  // namespace gz::app::script
