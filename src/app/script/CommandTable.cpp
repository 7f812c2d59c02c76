/*
 * Holds the vocabulary of the scenario language: a static table that pairs each command's argument
 * shape with the code that runs it. Small builders and shared constants describe the arguments,
 * and a row lists them in the order the words are written. A parsed line arrives as a Command, and
 * the row's captureless lambda passes its slots on to the game, the judge or an act:: function. No
 * type ties the two together, so a lambda has to read the slots that its row's argument kinds
 * fill. World switches go through SetWorld, which both remembers and applies the value.
 */
#include "app/script/CommandTable.h"

#include <fmt/format.h>

#include <limits>

#include "app/script/Actions.h"
#include "app/script/Session.h"
#include "platform/fps/DeviceInput.h"
#include "platform/fps/EnemyTarget.h"
#include "platform/media/AudioSource.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"

namespace gz::app::script {
namespace {
namespace engine = platform::engine;

// Argument shapes for the rows below. `usage` is the argument as the language's reference writes it
// (for a keyword or a switch: the words it takes), `what` names it in a message ("the number of
// frames must be a whole number from 0 to …").
Arg Whole(const char* usage, const char* what, double min, double max) {
  // The bounds are doubles, which hold whole numbers up to 2^53 exactly, so the limits of int and
  // of a 32-bit seed pass through unrounded. Rows that narrow `count` with a cast rely on these
  // bounds.
  return {ArgKind::Whole, usage, what, min, max};
}
Arg Integer(const char* usage, const char* what) {
  // Leaves min and max at 0, which are no range for this kind. The value lands in `number`, not
  // `count`, and so the expectation built on it compares `number`.
  return {ArgKind::Integer, usage, what};
}
Arg Number(const char* usage, const char* what, double min, double max) {
  return {ArgKind::Number, usage, what, min, max};
}
Arg NumberBelow(const char* usage, const char* what, double min, double below) {
  // The last value sets belowMax, so the upper end itself is refused: with 0.0 and 1.0, 0 and
  // 0.999 fit and 1 does not.
  return {ArgKind::Number, usage, what, min, below, true};
}
Arg NumberAbove(const char* usage, const char* what, double above, double max) {
  // The fields are given by position, so belowMax and types are spelled out to reach aboveMin at
  // the end. With `above` at 0.0, a frame of 0 seconds is refused and one of 0.001 fits.
  return {ArgKind::Number, usage, what, above, max, false, "", true};
}
Arg Word(const char* usage, const char* what) {
  // Fills `key`, of which a Command has one. A row that needs a second word, such as an animator's
  // parameter after its object, takes that one through Text.
  return {ArgKind::Key, usage, what};
}
Arg Text(const char* usage, const char* what) {
  // Fills `value` with a string, which lets the functions behind such rows call
  // std::get<std::string>(*c.value) without a check.
  return {ArgKind::Text, usage, what};
}
Arg Token(const char* usage) {
  return {ArgKind::Token, usage};
}
Arg Switch(const char* choices) {
  // The choices are both the usage text and the accepted words, and their order matters: with
  // "ready|none", ready sets the flag and none clears it. Swapping them would invert the command.
  return {ArgKind::Switch, choices};
}
Arg Coordinate(const char* usage, const char* what) {
  // Each coordinate is appended to `numbers`, so the order of a row's arguments fixes the index at
  // which its function finds them.
  return {ArgKind::Coordinate, usage, what, -1e9, 1e9};
}
Arg OptionalNumber(const char* usage, const char* what, double min, double max) {
  // Shares `numbers` with the coordinates, so the vector's size tells whether it was given:
  // `place` with a yaw and no pitch leaves four numbers. It has to follow the required ones, or
  // the indexes would shift.
  return {ArgKind::Optional, usage, what, min, max};
}
// One axis of the move stick, and one of a frame's look in degrees.
Arg Stick(const char* usage, const char* what) {
  // The same kind as a world coordinate with a tighter range, so 1 fits and 1.5 is refused before
  // the script starts.
  return {ArgKind::Coordinate, usage, what, -1.0, 1.0};
}
Arg Look(const char* usage, const char* what) {
  // The limit is taken from the input device, so the range a script may use follows it when it
  // changes.
  return {ArgKind::Coordinate, usage, what, -platform::fps::DeviceInput::kLookLimit,
          platform::fps::DeviceInput::kLookLimit};
}
Arg Field(const char* types) {
  // The zeros and false are fillers to reach `types`, the list of accepted element types separated
  // by bars.
  return {ArgKind::Field, "Component.field", "", 0, 0, false, types};
}
// The table copies these constants when CommandTable is first called. That call has to come after
// the static initialisation here, so another file's static initialiser must not make it.
const Arg kOp{ArgKind::Op, "OP"};
const Arg kTextOp{ArgKind::TextOp, "==|!="};
const Arg kKey = Word("KEY", "a key");
const Arg kObject = Word("OBJECT-NAME", "an object name");
const Arg kQuotedText = Text("\"TEXT\"", "a quoted text");
const Arg kRef = Field("ref");
// The types whose values a script can write out, as a literal or as coordinates. References cannot
// be written that way and have kRef.
const Arg kPlainField = Field("int|float|bool|string|Vector3|Vector2");
// Takes its type from the field read just before, so a row has to put a field argument ahead of
// it; an operator may stand between them.
const Arg kFieldValue{ArgKind::FieldValue, "VALUE"};
// Fills no slot. Its presence tells `enter OBJECT-NAME by BODY-NAME` from the shorter form of the
// same name.
const Arg kBy{ArgKind::Keyword, "by"};
const Arg kBody{ArgKind::Body, "BODY-NAME", "a body name"};
const Arg kX = Coordinate("X", "X");
const Arg kY = Coordinate("Y", "Y");
const Arg kZ = Coordinate("Z", "Z");
const Arg kEventName = Word("NAME", "an event name (or - for an attribution-only event)");

// Names for the `expectation` column, so that a row does not end in a bare true or false.
constexpr bool kAct = false;
constexpr bool kExpect = true;

// Writes one of the world settings and hands it to the running game.
Outcome SetWorld(Session& s, bool WorldSettings::*setting, bool value) {
  // The member pointer lets one function serve all the switches. The value is stored as well as
  // applied because a restart builds a new engine and sets it up from the stored settings; a value
  // given to the engine alone would be lost there.
  s.game.world().*setting = value;
  s.game.ApplyWorld();
  return Passed();
}

// Checks the index against the scene registry before loading, since the row's range of 0 to
// 1,000,000 also admits numbers that no scene has. Such a line gives Bad, as the script cannot go
// on, and not Failed.
Outcome LoadScene(Session& s, const Command& c) {
  const int index = static_cast<int>(c.count);
  if (!engine::SceneRegistry::Find(index)) return Bad(fmt::format("scene {} is not in the build", index));
  s.game.engine().LoadScene(index);
  // Runs one frame after the request and returns that frame's outcome, so a scene command counts
  // towards the frame limit and can stop the script when the limit is reached.
  return s.game.Frame(Game::kFrame);
}

}  // namespace

// The scenario language, one row a command: name, argument shape, whether it is an expectation,
// and how it runs.
//
// To add a command, add its row here, next to its kin. The parser reads the arguments by their
// kinds (CommandTable.h) into the slots of Command, checks the classes and members they name, and
// rejects a line that does not fit before the script starts; the row's function only runs it.
// Build the function from Session: `s.game` (the engine, frames, world settings), `s.judge`
// (expectations), `act::` (actions too long for a line). A command with a second form (`kill N`
// and `kill OBJECT-NAME`) is a second row of the same name: the first form that reads the line
// takes it. An expectation returns Failed("expected …, got …") when it does not hold; an action
// returns Bad(…) when the scene lacks what it needs.
const std::vector<CommandSpec>& CommandTable() {
  using S = Session;
  using C = Command;
  // Built on the first call and unchanged afterwards, so the row pointer that a Command keeps
  // stays valid. Row order matters among rows of one name: `kill 5` is read by the count form, so
  // an object named 5 cannot be reached through the second row.
  static const std::vector<CommandSpec> table = {
      // ---------------------------------------------------------------- set-up and time
      {"seed", {Whole("N", "the seed", 0, std::numeric_limits<std::uint32_t>::max())}, kAct,
       [](S& s, const C& c) {
         // The row's upper bound is the largest 32-bit value, so the cast loses nothing. Game also
         // keeps the seed and gives it to the engine of a later restart.
         s.game.Seed(static_cast<std::uint32_t>(c.count));
         return Passed();
       }},
      {"clock", {{ArgKind::Clock, "YYYY-MM-DD HH:MM:SS [+HH:MM]"}}, kAct,
       [](S& s, const C& c) {
         // Without an offset only the wall clock moves; the zone stays where it was.
         auto& clock = s.game.engine().os().clock;
         // The flag here means that the line gave an offset. If the zone stands at 120 minutes and
         // the line has none, 120 is handed back in with the new local time.
         clock.Set(c.clock.local, c.flag ? c.clock.utcOffsetMinutes : clock.UtcOffsetMinutes());
         return Passed();
       }},
      {"set int",
       {kKey, Whole("N", "the value", std::numeric_limits<int>::min(), std::numeric_limits<int>::max())}, kAct,
       [](S& s, const C& c) {
         s.game.engine().Prefs().SetInt(c.key, static_cast<int>(c.count));
         return Passed();
       }},
      {"set float",
       {kKey, Number("X", "the value", -std::numeric_limits<float>::max(), std::numeric_limits<float>::max())},
       kAct,
       [](S& s, const C& c) {
         // The bounds are those of float, so the narrowing cannot overflow, but it can round: 0.1
         // is stored as the nearest float. That is why `expect float` compares with a tolerance.
         s.game.engine().Prefs().SetFloat(c.key, static_cast<float>(c.number));
         return Passed();
       }},
      {"set string", {kKey, Text("\"TEXT\"", "a text")}, kAct,
       [](S& s, const C& c) {
         // The word is kept as text even when it looks like a number, so `set string KEY 3` stores
         // the text 3 and not an int.
         s.game.engine().Prefs().SetString(c.key, std::get<std::string>(*c.value));
         return Passed();
       }},
      {"scene", {Whole("N", "the scene", 0, 1'000'000)}, kAct, &LoadScene},
      {"frames", {Whole("N", "the number of frames", 0, 1'000'000'000)}, kAct,
       [](S& s, const C& c) { return s.game.Frames(c.count); }},
      {"wait", {Number("SECONDS", "the seconds", 0.0, 1e9)}, kAct,
       [](S& s, const C& c) { return s.game.Wait(c.number); }},
      {"step", {NumberAbove("SECONDS", "the frame's length", 0.0, 1e9)}, kAct,
       [](S& s, const C& c) { return s.game.Frame(static_cast<float>(c.number)); }},
      {"restart", {}, kAct,
       [](S& s, const C&) {
         // Goes through the session and not straight to Game::Restart, which drops the engine
         // whose event, log and sound records the judge reads.
         s.Restart();
         return Passed();
       }},

      // ---------------------------------------------------------------- acting
      {"press", {{ArgKind::Handler, "Component.Handler [ARG]"}}, kAct,
       [](S& s, const C& c) { return act::Call(s.game, c); }},
      {"call", {{ArgKind::Operation, "Component.Operation [ARG]"}}, kAct,
       [](S& s, const C& c) { return act::Call(s.game, c); }},
      {"ads rewarded", {Switch("ready|none")}, kAct,
       [](S& s, const C& c) { return SetWorld(s, &WorldSettings::rewardedFill, c.flag); }},
      {"ads interstitial", {Switch("ready|none")}, kAct,
       [](S& s, const C& c) { return SetWorld(s, &WorldSettings::interstitialFill, c.flag); }},
      {"ads payout", {}, kAct,
       [](S& s, const C&) {
         // Steps no frame itself, so anything the game works out in its next update needs a
         // `frames` or `wait` line after this one.
         s.game.engine().sdk().ads.SimulatePayout();
         return Passed();
       }},
      {"ads fail", {}, kAct,
       [](S& s, const C&) {
         s.game.engine().sdk().ads.SimulateFail();
         return Passed();
       }},
      {"ads closed", {}, kAct,
       [](S& s, const C&) {
         s.game.engine().sdk().ads.SimulateInterstitialClosed();
         return Passed();
       }},
      {"network", {Switch("on|off")}, kAct,
       [](S& s, const C& c) { return SetWorld(s, &WorldSettings::network, c.flag); }},
      {"kill", {Whole("N", "the count", 0, 1'000'000)}, kAct,
       [](S& s, const C& c) { return act::KillCount(s.game, c); }},
      {"kill", {kObject}, kAct, [](S& s, const C& c) { return act::KillNamed(s.game, c); }},
      {"headshot", {Whole("N", "the count", 0, 1'000'000)}, kAct,
       [](S&, const C& c) {
         // The row's limit of a million fits an int, so the cast is exact. This is a free function
         // and needs nothing from the session.
         platform::fps::CountHeadShots(static_cast<int>(c.count));
         return Passed();
       }},
      {"player hp", {Number("X", "the hit points", -1e9, 1e9)}, kAct,
       [](S& s, const C& c) { return act::PlayerHp(s.game, c); }},
      {"player notarget", {Switch("on|off")}, kAct,
       [](S& s, const C& c) { return SetWorld(s, &WorldSettings::noTarget, c.flag); }},
      {"player god", {Switch("on|off")}, kAct,
       [](S& s, const C& c) { return SetWorld(s, &WorldSettings::god, c.flag); }},
      {"enter", {kObject}, kAct, [](S& s, const C& c) { return act::PlayerContact(s.game, c); }},
      {"leave", {kObject}, kAct, [](S& s, const C& c) { return act::PlayerContact(s.game, c); }},
      {"enter", {kObject, kBy, kBody}, kAct, [](S& s, const C& c) { return act::BodyContact(s.game, c); }},
      {"leave", {kObject, kBy, kBody}, kAct, [](S& s, const C& c) { return act::BodyContact(s.game, c); }},
      {"touch", {kObject}, kAct, [](S& s, const C& c) { return act::PlayerContact(s.game, c); }},
      {"input", {Word("BUTTON", "an input button"), Switch("down|up")}, kAct,
       [](S& s, const C& c) { return act::Input(s.game, c); }},
      {"move", {Stick("X", "the stick's x"), Stick("Y", "the stick's y")}, kAct,
       [](S& s, const C& c) { return act::Move(s.game, c); }},
      {"look", {Look("DX", "the look to the right"), Look("DY", "the look up")}, kAct,
       [](S& s, const C& c) { return act::Look(s.game, c); }},
      {"set field", {kPlainField, kFieldValue}, kAct, [](S& s, const C& c) { return act::SetField(s.game, c); }},
      {"place",
       {kObject, kX, kY, kZ, OptionalNumber("[YAW", "the yaw", -1e6, 1e6),
        OptionalNumber("[PITCH]]", "the pitch", -1e6, 1e6)},
       kAct, [](S& s, const C& c) { return act::Place(s.game, c); }},
      {"permission grant", {Word("NAME", "a permission name")}, kAct,
       [](S& s, const C& c) {
         s.game.engine().os().permissions.Answer(c.key, true);
         return Passed();
       }},
      {"permission deny", {Word("NAME", "a permission name")}, kAct,
       [](S& s, const C& c) {
         s.game.engine().os().permissions.Answer(c.key, false);
         return Passed();
       }},
      {"random next", {NumberBelow("X", "the draw", 0.0, 1.0)}, kAct,
       [](S& s, const C& c) {
         // The draw is kept below 1 because code that scales a draw to an index depends on it: a
         // forced 1.0 times 5 would give 5, one past the last of five items.
         s.game.engine().random().ForceNext(c.number);
         return Passed();
       }},

      // ---------------------------------------------------------------- expecting
      {"expect int", {kKey, kOp, Integer("N", "the value")}, kExpect,
       [](S& s, const C& c) {
         // Passing false asks for an exact comparison. A double holds each int exactly, so
         // 2147483647 and 2147483646 stay apart.
         return s.judge.Number(c, "int " + c.key, s.game.engine().Prefs().GetInt(c.key), false);
       }},
      {"expect float", {kKey, kOp, Number("X", "the value", -1e38, 1e38)}, kExpect,
       [](S& s, const C& c) {
         // Passing true allows for float rounding: a stored 0.1 reads back as about 0.1000000015,
         // while the script's number is the double nearest to 0.1.
         return s.judge.Number(c, "float " + c.key, s.game.engine().Prefs().GetFloat(c.key), true);
       }},
      {"expect string", {kKey, kTextOp, kQuotedText}, kExpect,
       [](S& s, const C& c) { return s.judge.StoreString(c); }},
      {"expect field", {kPlainField, kOp, kFieldValue}, kExpect, [](S& s, const C& c) { return s.judge.Field(c); }},
      {"expect active", {kRef}, kExpect, [](S& s, const C& c) { return s.judge.Active(c, true); }},
      {"expect inactive", {kRef}, kExpect, [](S& s, const C& c) { return s.judge.Active(c, false); }},
      {"expect text", {kRef, kTextOp, kQuotedText}, kExpect, [](S& s, const C& c) { return s.judge.Text(c); }},
      {"expect fill", {kRef, kOp, Number("X", "the fill amount", -1e9, 1e9)}, kExpect,
       [](S& s, const C& c) { return s.judge.Fill(c); }},
      {"expect scene", {Whole("N", "the scene", -1, 1'000'000)}, kExpect,
       [](S& s, const C& c) { return s.judge.Scene(c); }},
      {"expect timescale", {kOp, Number("X", "the time scale", -1e9, 1e9)}, kExpect,
       [](S& s, const C& c) { return s.judge.Number(c, "timescale", s.game.engine().time().timeScale, true); }},
      {"expect event", {kEventName, Token("[TOKEN]")}, kExpect,
       [](S& s, const C& c) { return s.judge.Event(c, true); }},
      {"expect no-event", {kEventName, Token("[TOKEN]")}, kExpect,
       [](S& s, const C& c) { return s.judge.Event(c, false); }},
      {"expect events", {Whole("N", "the number of events", 0, 1'000'000'000)}, kExpect,
       [](S& s, const C& c) { return s.judge.Events(c); }},
      {"events clear", {}, kAct,
       [](S& s, const C&) {
         s.judge.ClearEvents();
         return Passed();
       }},
      {"expect log", {Word("\"TEXT\"", "a quoted text")}, kExpect, [](S& s, const C& c) { return s.judge.Log(c); }},
      {"expect sound", {kRef}, kExpect, [](S& s, const C& c) { return s.judge.Sound(c, true); }},
      {"expect no-sound", {kRef}, kExpect, [](S& s, const C& c) { return s.judge.Sound(c, false); }},
      {"sounds clear", {}, kAct,
       [](S& s, const C&) {
         s.ClearSounds();
         return Passed();
       }},
      {"expect enabled", {kRef}, kExpect, [](S& s, const C& c) { return s.judge.Enabled(c, true); }},
      {"expect disabled", {kRef}, kExpect, [](S& s, const C& c) { return s.judge.Enabled(c, false); }},
      {"expect position", {kObject, kX, kY, kZ, OptionalNumber("[TOLERANCE]", "the tolerance", 0.0, 1e9)},
       kExpect, [](S& s, const C& c) { return s.judge.Position(c); }},
      {"expect animator", {kObject, Text("PARAM", "a parameter name"), kTextOp, Switch("true|false")}, kExpect,
       [](S& s, const C& c) { return s.judge.AnimatorBool(c); }},
      {"expect played", {kObject, Text("CLIP", "a clip name")}, kExpect,
       [](S& s, const C& c) { return s.judge.Played(c); }},
      {"expect count", {kObject, kOp, Whole("N", "the count", 0, 1'000'000'000)}, kExpect,
       [](S& s, const C& c) { return s.judge.Count(c); }},
      {"expect link", {Word("\"URL\"", "a quoted link")}, kExpect,
       [](S& s, const C& c) { return s.judge.Link(c, true); }},
      {"expect no-link", {}, kExpect, [](S& s, const C& c) { return s.judge.Link(c, false); }},
      {"expect volume", {kOp, Number("X", "the volume", -1e9, 1e9)}, kExpect,
       [](S& s, const C& c) {
         return s.judge.Number(c, "volume", platform::media::AudioListener::volume(), true);
       }},
      {"expect requested", {Word("NAME", "a permission name")}, kExpect,
       [](S& s, const C& c) {
         // The one expectation whose verdict is made here and not in Judge. It asks the engine now
         // running, so the judge's archives, which carry events, sounds and links over a restart,
         // play no part.
         if (s.game.engine().os().permissions.WasRequested(c.key)) return Passed(c.key);
         return Failed("expected a request for " + c.key + ", got none");
       }},
      {"print", {{ArgKind::Printable, "KEY|Component.field"}}, kAct,
       [](S& s, const C& c) {
         // The argument fills either the path or the key, so an empty class name means that the
         // word was taken as a store key. Printing passes whatever it finds; a key that is not in
         // the store shows as `KEY = absent`.
         s.Print(c.path.className.empty() ? s.judge.PrintKey(c.key) : s.judge.PrintMember(c.path));
         return Passed();
       }},
  };
  return table;
}

}  // namespace gz::app::script
