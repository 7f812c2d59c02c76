#include "app/script/Parser.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "app/script/NumberText.h"
#include "app/script/Tokenizer.h"
#include "platform/engine/Reflection.h"

namespace gz::app::script {
namespace {
namespace engine = platform::engine;

// A line's words after the command name, with the error of the first bad one.
class Args {
 public:
  Args(const std::vector<Word>& words, std::size_t first) : words(words), next(first) {}

  [[nodiscard]] bool Done() const { return next >= words.size(); }
  [[nodiscard]] std::size_t Left() const { return words.size() - next; }
  [[nodiscard]] const Word* Peek() const { return Done() ? nullptr : &words[next]; }
  const Word* Take() { return Done() ? nullptr : &words[next++]; }

 private:
  const std::vector<Word>& words;
  std::size_t next;
};

std::optional<std::int64_t> ToInt(const Word& w) {
  if (w.quoted || w.text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* first = w.text.data();
  const char* last = first + w.text.size();
  if (*first == '+' && ++first != last && *first == '-') return std::nullopt;
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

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
  if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<Literal> ToLiteral(const Word& w) {
  if (w.quoted) return Literal{w.text};
  if (w.text == "true") return Literal{true};
  if (w.text == "false") return Literal{false};
  if (auto i = ToInt(w)) {
    if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
      return Literal{static_cast<int>(*i)};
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

bool IsArrayType(const std::string& type) {
  return type.size() > 2 && type.ends_with("[]");
}
std::string ElementType(const std::string& type) {
  return IsArrayType(type) ? type.substr(0, type.size() - 2) : type;
}
bool IsValueMember(const engine::MemberInfo& m) {
  return m.kind == engine::MemberKind::Field || m.kind == engine::MemberKind::Static;
}

// Thrown nowhere: each step returns its reason, and the first one stops the parse.
using Reason = std::string;

struct LineParser {
  const std::vector<Word>& words;
  Command& cmd;

  // `Class.member[i]`, naming a bound class and member.
  Reason Path(const Word* w, const engine::MemberInfo** member) {
    if (!w || w->quoted) return "expected Component.member";
    const std::string& text = w->text;
    const auto dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= text.size())
      return fmt::format("expected Component.member, got {}", text);
    MemberPath path;
    path.className = text.substr(0, dot);
    std::string rest = text.substr(dot + 1);
    if (const auto open = rest.find('['); open != std::string::npos) {
      if (rest.back() != ']' || open == 0) return fmt::format("bad index in {}", text);
      const std::string digits = rest.substr(open + 1, rest.size() - open - 2);
      auto index = ToInt(Word{digits, false});
      if (!index || *index < 0 || digits.empty() || digits[0] == '+' || digits[0] == '-')
        return fmt::format("bad index in {}", text);
      path.index = static_cast<std::size_t>(*index);
      rest = rest.substr(0, open);
    }
    path.member = rest;
    const engine::ClassInfo* info = engine::Reflection::Find(path.className);
    if (!info) return fmt::format("unknown component {}", path.className);
    const engine::MemberInfo* m = info->Find(path.member);
    if (!m) return fmt::format("{} has no bound member {}", path.className, path.member);
    cmd.path = std::move(path);
    *member = m;
    return {};
  }

  // A field or static holding a value of one of `types` (element types for arrays).
  Reason ValuePath(const Word* w, std::initializer_list<const char*> types, bool needIndex,
                   const engine::MemberInfo** out) {
    const engine::MemberInfo* m = nullptr;
    if (Reason r = Path(w, &m); !r.empty()) return r;
    if (!IsValueMember(*m))
      return fmt::format("{} is a {}, not a field", cmd.path.Text(), engine::KindName(m->kind));
    const bool array = IsArrayType(m->type);
    if (cmd.path.index && !array) return fmt::format("{} is not an array ({})", cmd.path.member, m->type);
    if (!cmd.path.index && array && needIndex)
      return fmt::format("{} is an array ({}): give an index, {}[0]", cmd.path.member, m->type,
                         cmd.path.Text());
    const std::string element = ElementType(m->type);
    bool fits = types.size() == 0;
    for (const char* t : types) fits = fits || element == t;
    if (!fits) {
      std::string wanted;
      for (const char* t : types) wanted += (wanted.empty() ? "" : " or ") + std::string(t);
      return fmt::format("{} holds {}, not {}", cmd.path.Text(), m->type, wanted);
    }
    if (out) *out = m;
    return {};
  }

  Reason Int(const Word* w, std::int64_t min, std::int64_t max, const char* what) {
    auto v = w ? ToInt(*w) : std::nullopt;
    if (!v || *v < min || *v > max)
      return fmt::format("{} must be a whole number from {} to {}{}", what, min, max,
                         w ? fmt::format(", got {}", w->text) : std::string());
    cmd.count = *v;
    return {};
  }

  Reason Number(const Word* w, double min, double max, const char* what) {
    auto v = w ? ToNumber(*w) : std::nullopt;
    if (!v || *v < min || *v > max)
      return fmt::format("{} must be a number from {} to {}{}", what, min, max,
                         w ? fmt::format(", got {}", w->text) : std::string());
    cmd.number = *v;
    return {};
  }

  Reason Text(const Word* w, const char* what) {
    if (!w) return fmt::format("expected {}", what);
    cmd.key = w->text;
    return {};
  }

  Reason OnOff(const Word* w, const char* on, const char* off) {
    if (w && !w->quoted && w->text == on) return cmd.flag = true, Reason{};
    if (w && !w->quoted && w->text == off) return cmd.flag = false, Reason{};
    return fmt::format("expected {} or {}", on, off);
  }

  Reason Operator(const Word* w) {
    auto op = w ? ToOp(*w) : std::nullopt;
    if (!op) return "expected one of == != < <= > >=";
    cmd.op = *op;
    return {};
  }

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
    if (m.type == "string") {
      cmd.value = Literal{w->text};
      return {};
    }
    if (m.type == "int" && lit && std::holds_alternative<int>(*lit)) return cmd.value = lit, Reason{};
    if (m.type == "float" && lit &&
        (std::holds_alternative<int>(*lit) || std::holds_alternative<double>(*lit)))
      return cmd.value = lit, Reason{};
    if (m.type == "bool" && lit && std::holds_alternative<bool>(*lit)) return cmd.value = lit, Reason{};
    return fmt::format("{} takes one {} argument, got {}", cmd.path.Text(), m.type, w->text);
  }

  // The expected value of a plain field, checked against its type.
  Reason FieldValue(const engine::MemberInfo& m, const Word* w) {
    if (!w) return "expected a value";
    auto lit = ToLiteral(*w);
    if (!lit) return fmt::format("expected a number, true, false or a quoted text, got {}", w->text);
    const std::string type = ElementType(m.type);
    const bool numeric = std::holds_alternative<int>(*lit) || std::holds_alternative<double>(*lit);
    if ((type == "int" || type == "float") && !numeric)
      return fmt::format("{} is a number ({}): compare with a number", cmd.path.Text(), m.type);
    if (type == "bool" && !std::holds_alternative<bool>(*lit))
      return fmt::format("{} is a bool: compare with true or false", cmd.path.Text());
    if (type == "string" && !std::holds_alternative<std::string>(*lit))
      return fmt::format("{} is a string: compare with a quoted text", cmd.path.Text());
    if ((type == "bool" || type == "string") && cmd.op != Op::Eq && cmd.op != Op::Ne)
      return fmt::format("{} is a {}: compare with == or !=", cmd.path.Text(), type);
    cmd.value = lit;
    return {};
  }

  Reason EventArgs(Args& a) {
    if (Reason r = Text(a.Take(), "an event name (or - for an attribution-only event)"); !r.empty()) return r;
    if (const Word* t = a.Take()) {
      cmd.token = t->text;
      cmd.hasToken = true;
    }
    return {};
  }

  Reason Parse();
  Reason ParseSet(Args& a);
  Reason ParseAds(Args& a);
  Reason ParsePlayer(Args& a);
  Reason ParseExpect(Args& a);
};

Reason LineParser::ParseSet(Args& a) {
  const Word* type = a.Take();
  if (!type || type->quoted) return "expected set int|float|string KEY VALUE";
  if (Reason r = Text(a.Take(), "a key"); !r.empty()) return r;
  const Word* value = a.Take();
  if (type->text == "int") {
    cmd.verb = Verb::SetInt;
    return Int(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "the value");
  }
  if (type->text == "float") {
    cmd.verb = Verb::SetFloat;
    return Number(value, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), "the value");
  }
  if (type->text == "string") {
    cmd.verb = Verb::SetString;
    if (!value) return "expected a text";
    cmd.value = Literal{value->text};
    return {};
  }
  return fmt::format("expected set int|float|string, got set {}", type->text);
}

Reason LineParser::ParseAds(Args& a) {
  const Word* what = a.Take();
  const std::string w = what && !what->quoted ? what->text : std::string();
  if (w == "rewarded" || w == "interstitial") {
    cmd.verb = Verb::AdsFill;
    cmd.rewarded = w == "rewarded";
    return OnOff(a.Take(), "ready", "none");
  }
  if (w == "payout") return cmd.verb = Verb::AdsPayout, Reason{};
  if (w == "fail") return cmd.verb = Verb::AdsFail, Reason{};
  if (w == "closed") return cmd.verb = Verb::AdsClosed, Reason{};
  return "expected ads rewarded|interstitial ready|none, ads payout, ads fail or ads closed";
}

Reason LineParser::ParsePlayer(Args& a) {
  const Word* what = a.Take();
  const std::string w = what && !what->quoted ? what->text : std::string();
  if (w == "hp") {
    cmd.verb = Verb::PlayerHp;
    return Number(a.Take(), -1e9, 1e9, "the hit points");
  }
  if (w == "notarget") {
    cmd.verb = Verb::PlayerNoTarget;
    return OnOff(a.Take(), "on", "off");
  }
  if (w == "god") {
    cmd.verb = Verb::PlayerGod;
    return OnOff(a.Take(), "on", "off");
  }
  return "expected player hp X, player notarget on|off or player god on|off";
}

Reason LineParser::ParseExpect(Args& a) {
  const Word* what = a.Take();
  const std::string w = what && !what->quoted ? what->text : std::string();
  const engine::MemberInfo* m = nullptr;
  if (w == "int" || w == "float" || w == "string") {
    if (Reason r = Text(a.Take(), "a key"); !r.empty()) return r;
    if (Reason r = Operator(a.Take()); !r.empty()) return r;
    const Word* value = a.Take();
    if (w == "int") {
      cmd.verb = Verb::ExpectInt;
      // The store holds whole numbers, so a fraction here is a mistake in the script.
      auto v = value ? ToInt(*value) : std::nullopt;
      if (!v)
        return fmt::format("the value must be a whole number{}",
                           value ? fmt::format(", got {}", value->text) : std::string());
      cmd.number = static_cast<double>(*v);
      return {};
    }
    if (w == "float") {
      cmd.verb = Verb::ExpectFloat;
      return Number(value, -1e38, 1e38, "the value");
    }
    cmd.verb = Verb::ExpectString;
    if (Reason r = EqualityOnly(); !r.empty()) return r;
    if (!value) return "expected a quoted text";
    cmd.value = Literal{value->text};
    return {};
  }
  if (w == "field") {
    cmd.verb = Verb::ExpectField;
    if (Reason r = ValuePath(a.Take(), {"int", "float", "bool", "string"}, true, &m); !r.empty()) return r;
    if (Reason r = Operator(a.Take()); !r.empty()) return r;
    return FieldValue(*m, a.Take());
  }
  if (w == "active" || w == "inactive") {
    cmd.verb = w == "active" ? Verb::ExpectActive : Verb::ExpectInactive;
    return ValuePath(a.Take(), {"ref"}, true, nullptr);
  }
  if (w == "text") {
    cmd.verb = Verb::ExpectText;
    if (Reason r = ValuePath(a.Take(), {"ref"}, true, nullptr); !r.empty()) return r;
    if (Reason r = Operator(a.Take()); !r.empty()) return r;
    if (Reason r = EqualityOnly(); !r.empty()) return r;
    const Word* value = a.Take();
    if (!value) return "expected a quoted text";
    cmd.value = Literal{value->text};
    return {};
  }
  if (w == "fill") {
    cmd.verb = Verb::ExpectFill;
    if (Reason r = ValuePath(a.Take(), {"ref"}, true, nullptr); !r.empty()) return r;
    if (Reason r = Operator(a.Take()); !r.empty()) return r;
    return Number(a.Take(), -1e9, 1e9, "the fill amount");
  }
  if (w == "scene") {
    cmd.verb = Verb::ExpectScene;
    return Int(a.Take(), -1, 1'000'000, "the scene");
  }
  if (w == "timescale") {
    cmd.verb = Verb::ExpectTimescale;
    if (Reason r = Operator(a.Take()); !r.empty()) return r;
    return Number(a.Take(), -1e9, 1e9, "the time scale");
  }
  if (w == "event" || w == "no-event") {
    cmd.verb = w == "event" ? Verb::ExpectEvent : Verb::ExpectNoEvent;
    return EventArgs(a);
  }
  if (w == "events") {
    cmd.verb = Verb::ExpectEvents;
    return Int(a.Take(), 0, 1'000'000'000, "the number of events");
  }
  if (w == "log") {
    cmd.verb = Verb::ExpectLog;
    return Text(a.Take(), "a quoted text");
  }
  if (w == "sound" || w == "no-sound") {
    cmd.verb = w == "sound" ? Verb::ExpectSound : Verb::ExpectNoSound;
    return ValuePath(a.Take(), {"ref"}, true, nullptr);
  }
  return fmt::format("unknown expectation expect {}", w.empty() ? std::string("(nothing)") : w);
}

Reason LineParser::Parse() {
  Args a(words, 1);
  const Word& head = words[0];
  const std::string name = head.quoted ? std::string() : head.text;
  Reason r;
  if (name == "seed") {
    cmd.verb = Verb::Seed;
    r = Int(a.Take(), 0, std::numeric_limits<std::uint32_t>::max(), "the seed");
  } else if (name == "clock") {
    cmd.verb = Verb::Clock;
    const Word* date = a.Take();
    const Word* time = a.Take();
    const Word* offset = a.Take();
    auto clock = date && time ? ParseClock(date->text, time->text, offset ? offset->text : "") : std::nullopt;
    if (!clock) {
      r = "expected clock YYYY-MM-DD HH:MM:SS [+HH:MM] with a real date";
    } else {
      cmd.clock = *clock;
      cmd.flag = offset != nullptr;
    }
  } else if (name == "set") {
    r = ParseSet(a);
  } else if (name == "scene") {
    cmd.verb = Verb::Scene;
    r = Int(a.Take(), 0, 1'000'000, "the scene");
  } else if (name == "frames") {
    cmd.verb = Verb::Frames;
    r = Int(a.Take(), 0, 1'000'000'000, "the number of frames");
  } else if (name == "wait" || name == "step") {
    cmd.verb = name == "wait" ? Verb::Wait : Verb::Step;
    r = Number(a.Take(), 0.0, 1e9, "the seconds");
  } else if (name == "restart") {
    cmd.verb = Verb::Restart;
  } else if (name == "press" || name == "call") {
    cmd.verb = name == "press" ? Verb::Press : Verb::Call;
    const engine::MemberInfo* m = nullptr;
    r = Path(a.Take(), &m);
    if (r.empty() && m->kind != engine::MemberKind::Handler && m->kind != engine::MemberKind::Operation)
      r = fmt::format("{} is a {}, not a handler or operation", cmd.path.Text(), engine::KindName(m->kind));
    // press is for buttons and call for the other operations, so a script says which one it means.
    if (r.empty() && name == "press" && m->kind != engine::MemberKind::Handler)
      r = fmt::format("{} is an operation, not a handler: use call", cmd.path.Text());
    if (r.empty() && name == "call" && m->kind != engine::MemberKind::Operation)
      r = fmt::format("{} is a handler, not an operation: use press", cmd.path.Text());
    if (r.empty() && cmd.path.index) r = "a handler takes no index";
    if (r.empty()) r = CallArgument(*m, a.Take());
  } else if (name == "ads") {
    r = ParseAds(a);
  } else if (name == "network") {
    cmd.verb = Verb::Network;
    r = OnOff(a.Take(), "on", "off");
  } else if (name == "kill" || name == "headshot") {
    cmd.verb = name == "kill" ? Verb::Kill : Verb::Headshot;
    r = Int(a.Take(), 0, 1'000'000, "the count");
  } else if (name == "player") {
    r = ParsePlayer(a);
  } else if (name == "enter" || name == "leave" || name == "touch") {
    cmd.verb = name == "enter" ? Verb::Enter : name == "leave" ? Verb::Leave : Verb::Touch;
    r = Text(a.Take(), "an object name");
  } else if (name == "input") {
    cmd.verb = Verb::Input;
    r = Text(a.Take(), "an input button");
    if (r.empty()) r = OnOff(a.Take(), "down", "up");
  } else if (name == "random") {
    cmd.verb = Verb::RandomNext;
    const Word* next = a.Take();
    if (!next || next->quoted || next->text != "next")
      r = "expected random next X";
    else
      r = Number(a.Take(), 0.0, 1.0, "the draw");
    if (r.empty() && !(cmd.number < 1.0)) r = "the draw must be below 1";
  } else if (name == "expect") {
    r = ParseExpect(a);
  } else if (name == "events" || name == "sounds") {
    cmd.verb = name == "events" ? Verb::EventsClear : Verb::SoundsClear;
    const Word* clear = a.Take();
    if (!clear || clear->quoted || clear->text != "clear") r = fmt::format("expected {} clear", name);
  } else if (name == "print") {
    const Word* what = a.Take();
    if (!what) {
      r = "expected print KEY or print Component.field";
    } else if (const auto dot = what->text.find('.');
               !what->quoted && dot != std::string::npos &&
               engine::Reflection::Find(std::string_view(what->text).substr(0, dot))) {
      cmd.verb = Verb::PrintMember;
      r = ValuePath(what, {}, false, nullptr);
    } else {
      cmd.verb = Verb::PrintKey;
      cmd.key = what->text;
    }
  } else {
    return fmt::format("unknown command {}", head.quoted ? Quote(head.text) : head.text);
  }
  if (!r.empty()) return r;
  if (!a.Done()) return fmt::format("unexpected {} after the command", a.Peek()->text);
  return {};
}

}  // namespace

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
  return Quote(std::get<std::string>(value));
}

std::string MemberPath::Text() const {
  std::string out = className + "." + member;
  if (index) out += fmt::format("[{}]", *index);
  return out;
}

ParsedScript ParseScript(std::string_view text) {
  ParsedScript out;
  int line = 0;
  std::size_t start = 0;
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
      if (const auto hash = raw.find('#'); hash != std::string_view::npos)
        out.notes.push_back({line, std::string(raw.substr(hash + 1))});
      continue;
    }
    Command cmd;
    cmd.line = line;
    // Shown as its words, without blanks or a comment around them.
    cmd.source.clear();
    for (const Word& w : tokens.words) {
      if (!cmd.source.empty()) cmd.source += ' ';
      cmd.source += w.quoted ? Quote(w.text) : w.text;
    }
    LineParser parser{tokens.words, cmd};
    if (Reason r = parser.Parse(); !r.empty()) {
      out.error = ScriptError{line, r};
      return out;
    }
    out.commands.push_back(std::move(cmd));
    if (end == text.size()) break;
  }
  return out;
}

}  // namespace gz::app::script
