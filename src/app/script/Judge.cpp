/*
 * Decides whether what a script expects holds in the running game, and puts the observed value
 * into the outcome. Questions about state read the live engine at that moment: the store, fields,
 * widgets and objects. Questions about history (events, log lines, sounds, links) join the records
 * archived from earlier runs with those of the current engine. Archive therefore has to run before
 * a restart drops the engine, and Started before the new run's events are read, or the event mark
 * would still count entries of the old log.
 */
#include "app/script/Judge.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "ads/SentEvents.h"
#include "app/script/Game.h"
#include "app/script/LiveInstance.h"
#include "app/script/Members.h"
#include "app/script/NumberText.h"
#include "app/script/Tokenizer.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Widgets.h"

namespace gz::app::script {
namespace {
namespace engine = platform::engine;

constexpr double kFloatTolerance = 1e-4;

// Works out equality within the tolerance first and lets the order tests respect it, so for finite
// numbers exactly one of Lt, Eq and Gt holds. With a tolerance of 0.0001, 0.99995 against 1 is
// equal: Eq and Le pass, Lt fails. A NaN on either side makes all tests but Ne false.
bool Holds(double actual, Op op, double expected, double tolerance) {
  const bool equal = std::fabs(actual - expected) <= tolerance;
  switch (op) {
    case Op::Eq:
      return equal;
    case Op::Ne:
      return !equal;
    case Op::Lt:
      return actual < expected && !equal;
    case Op::Le:
      // The second half matters when the actual value is a hair too large: 1.00005 <= 1 passes
      // with the float tolerance.
      return actual <= expected || equal;
    case Op::Gt:
      return actual > expected && !equal;
    case Op::Ge:
      return actual >= expected || equal;
  }
  // Each enumerator returns inside the switch, so this covers a value that is none of them.
  return false;
}

// A field may refer to a clip or to something with an AudioSource, so both are tried, the clip
// first. An empty result means that no clip was found, and Sound reports it as such.
std::string ClipNameOf(engine::Object* target) {
  if (auto* clip = dynamic_cast<platform::media::AudioClip*>(target)) return clip->name;
  if (auto* source = ComponentOf<platform::media::AudioSource>(target))
    if (auto* clip = source->clip.Get()) return clip->name;
  return {};
}

// The key - asks for an attribution-only event, which has an empty name. Any other key has to
// equal the whole name.
bool Matches(const ScriptEvent& e, const Command& c) {
  if (c.key == "-") {
    if (!e.name.empty()) return false;
  } else if (e.name != c.key) {
    return false;
  }
  // A token narrows the match when the script gives one. Without it, an event of that name matches
  // whatever token it carries, or none.
  return !c.hasToken || e.token == c.token;
}

// Keeps a failure message short: of 20 events it gives the total and lists the last 12, those at
// indexes 8 to 19.
std::string EventList(const std::vector<ScriptEvent>& events) {
  if (events.empty()) return "no events";
  std::string out;
  constexpr std::size_t kShown = 12;
  // The sizes are unsigned, so they are compared before the subtraction. For 5 events, 5 - 12
  // would wrap to a huge index and the loop would list nothing.
  const std::size_t from = events.size() > kShown ? events.size() - kShown : 0;
  if (from > 0) out = fmt::format("{} events, the last {}: ", events.size(), kShown);
  for (std::size_t i = from; i < events.size(); ++i) out += (i > from ? ", " : "") + events[i].Text();
  return out;
}

std::string Times(std::size_t n) {
  return fmt::format("{} time{}", n, n == 1 ? "" : "s");
}
}  // namespace

// ---------------------------------------------------------------- what happened

void Judge::Archive() {
  // Copies the engine's records into the judge's own lists, because they end with the engine. It
  // appends, so a second call for the same run would count that run's records twice.
  engine::Engine& e = game.engine();
  // Starts at the mark, so events cleared earlier in this run do not come back through the
  // archive.
  for (auto& event : CollectEvents(e.sdk().events, &e.GetModule<SentEvents>(), eventMark))
    archivedEvents.push_back(std::move(event));
  for (const auto& line : e.log().Lines()) archivedLogs.push_back(line.text);
  // Keeps the clip's name and not the clip, which may not outlive the engine. Entries without a
  // clip are passed over.
  for (const auto& s : e.GetModule<platform::media::SoundLog>().played)
    if (s.clip) archivedSounds.push_back(s.clip->name);
  for (const auto& url : e.os().links.Opened()) archivedLinks.push_back(url);
}

void Judge::Started() {
  // The mark is an index into one engine's log and means nothing in the next: left at 40, it would
  // hide the first 40 entries of the new run.
  eventMark = 0;
}

void Judge::ClearEvents() {
  archivedEvents.clear();
  // The log stays whole and the mark moves to its end, so collection resumes with the next entry.
  // After 7 entries the mark is 7. The archive above has to be emptied too, or events from before
  // a restart would still be found.
  eventMark = game.engine().sdk().events.Events().size();
}

void Judge::ClearSounds() {
  // Sounds have no mark. The engine's own log is emptied along with the archive, so any other
  // reader of that log loses the entries too.
  archivedSounds.clear();
  game.engine().GetModule<platform::media::SoundLog>().Clear();
}

std::vector<ScriptEvent> Judge::EventsSinceClear() const {
  engine::Engine& e = game.engine();
  // Earlier runs come first and the current one after them, which keeps the list in the order of
  // the runs. It is a copy, so asking changes nothing and can be repeated.
  std::vector<ScriptEvent> all = archivedEvents;
  for (auto& event : CollectEvents(e.sdk().events, &e.GetModule<SentEvents>(), eventMark))
    all.push_back(std::move(event));
  return all;
}

std::vector<std::string> Judge::SoundsSinceClear() const {
  // Joined like the events, but the live log is read from its start, since clearing empties it
  // instead of moving a mark.
  std::vector<std::string> names = archivedSounds;
  for (const auto& s : game.engine().GetModule<platform::media::SoundLog>().played)
    if (s.clip) names.push_back(s.clip->name);
  return names;
}

std::vector<std::string> Judge::LinksSinceStart() const {
  // No command clears the links, so one opened early in a script makes `expect no-link` fail from
  // then on, also after a restart.
  std::vector<std::string> urls = archivedLinks;
  for (const auto& url : game.engine().os().links.Opened()) urls.push_back(url);
  return urls;
}

// ---------------------------------------------------------------- expectations

Outcome Judge::Number(const Command& c, std::string_view what, double actual, bool isFloat) const {
  // Whole numbers arrive as doubles too and are compared exactly; the tolerance is for values that
  // were stored as floats.
  const double tolerance = isFloat ? kFloatTolerance : 0.0;
  // A float is narrowed back before it is shown, because a stored 0.1 widened to double is about
  // 0.10000000149.
  const std::string text = isFloat ? FloatText(static_cast<float>(actual)) : NumberText(actual);
  if (Holds(actual, c.op, c.number, tolerance)) return Passed(text);
  return Failed(fmt::format("expected {} {} {}, got {}", what, OpText(c.op), NumberText(c.number), text));
}

Outcome Judge::StoreString(const Command& c) const {
  const std::string actual = game.engine().Prefs().GetString(c.key);
  const std::string& want = std::get<std::string>(*c.value);
  // Comparing the two bools serves both operators: under == the texts have to match, under != they
  // have to differ. The row's argument lets no order operator through.
  if ((actual == want) == (c.op == Op::Eq)) return Passed(Quote(actual));
  return Failed(
      fmt::format("expected string {} {} {}, got {}", c.key, OpText(c.op), Quote(want), Quote(actual)));
}

Outcome Judge::Field(const Command& c) const {
  MemberRead r = ReadMember(c.path);
  const engine::Value expected = CommandValue(c);
  // A vector leaves `value` empty, so its text is made from the expected engine value instead of a
  // literal.
  const std::string wanted = fmt::format("{} {} {}", c.path.Text(), OpText(c.op),
                                         c.value ? LiteralText(*c.value) : ValueText(expected));
  // A member that cannot be read fails the line under != as well; having no value does not count
  // as being different.
  if (!r.missing.empty()) return Failed(fmt::format("expected {}, got {}", wanted, r.missing));
  const std::string got = ValueText(r.value);
  bool holds = false;
  // Vectors: every number within the float tolerance.
  auto near = [](const auto& a, const auto& b) {
    // length() is the number of components, so the same lambda serves Vector2 and Vector3.
    for (int i = 0; i < a.length(); ++i)
      if (!Holds(a[i], Op::Eq, b[i], kFloatTolerance)) return false;
    return true;
  };
  // Without a literal the line gave coordinates, and the member has to hold a vector of the same
  // size. Under !=, one component that is off by more than the tolerance is enough to pass.
  if (!c.value) {
    bool same = false;
    if (auto* v3 = std::get_if<engine::Vector3>(&r.value);
        v3 && std::holds_alternative<engine::Vector3>(expected))
      same = near(*v3, std::get<engine::Vector3>(expected));
    else if (auto* v2 = std::get_if<engine::Vector2>(&r.value);
             v2 && std::holds_alternative<engine::Vector2>(expected))
      same = near(*v2, std::get<engine::Vector2>(expected));
    else
      return Failed(fmt::format("expected {}, got {}", wanted, got));
    if (same == (c.op == Op::Eq)) return Passed(got);
    return Failed(fmt::format("expected {}, got {}", wanted, got));
  }
  const Literal& want = *c.value;
  if (std::holds_alternative<int>(r.value) || std::holds_alternative<float>(r.value)) {
    // A double holds each int and each float exactly, so the widening adds no rounding of its own.
    const double actual =
        std::holds_alternative<int>(r.value) ? std::get<int>(r.value) : std::get<float>(r.value);
    // Relies on the parser having read a numeric literal for a numeric field, since std::get
    // throws for any other type.
    const double expected = std::holds_alternative<int>(want) ? std::get<int>(want) : std::get<double>(want);
    // The tolerance follows the field's type and not the literal's: a float field of 2.99999
    // equals 3, while an int field has to match exactly.
    holds = Holds(actual, c.op, expected, std::holds_alternative<float>(r.value) ? kFloatTolerance : 0.0);
  } else if (auto* b = std::get_if<bool>(&r.value); b && std::holds_alternative<bool>(want)) {
    holds = (*b == std::get<bool>(want)) == (c.op == Op::Eq);
  } else if (auto* s = std::get_if<std::string>(&r.value); s && std::holds_alternative<std::string>(want)) {
    holds = (*s == std::get<std::string>(want)) == (c.op == Op::Eq);
  } else {
    // A member whose type does not fit the literal fails under any operator.
    return Failed(fmt::format("expected {}, got {}", wanted, got));
  }
  if (holds) return Passed(got);
  return Failed(fmt::format("expected {}, got {}", wanted, got));
}

// Reads the member itself where other checks use ReadRef, because an empty reference is a valid
// answer here: nothing is there, so `inactive` holds.
Outcome Judge::Active(const Command& c, bool wantActive) const {
  const std::string wanted = fmt::format("{} {}", c.path.Text(), wantActive ? "active" : "inactive");
  const MemberRead read = ReadMember(c.path);
  if (!read.missing.empty()) return Failed(fmt::format("expected {}, got {}", wanted, read.missing));
  // Two levels of null mean different things: `held` is null when the member is not a reference at
  // all, `*held` when it is a reference to nothing.
  auto* const* held = std::get_if<engine::Object*>(&read.value);
  if (!held) return Failed(fmt::format("expected {}, got {} refers to no object", wanted, c.path.Text()));
  // A reference to nothing (a marker destroyed, an object never made) has nothing active there.
  if (!*held) {
    if (!wantActive) return Passed("no object");
    return Failed(fmt::format("expected {}, got no object", wanted));
  }
  engine::Object* target = *held;
  engine::GameObject* g = ObjectOf(target);
  // Something outside the scene has no active state, so it fails `inactive` as well as `active`.
  if (!g) return Failed(fmt::format("expected {}, got {} (not a scene object)", wanted, ObjectText(target)));
  const bool active = g->activeInHierarchy();
  // The hierarchy gives the verdict and activeSelf just explains it: an object that is switched on
  // under a parent that is off is reported with that reason.
  const std::string got =
      active ? "active" : (g->activeSelf() ? "inactive (a parent is inactive)" : "inactive");
  if (active == wantActive) return Passed(g->name + " " + got);
  return Failed(fmt::format("expected {}, got {}", wanted, got));
}

Outcome Judge::Text(const Command& c) const {
  const std::string& want = std::get<std::string>(*c.value);
  const std::string wanted = fmt::format("text {} {} {}", c.path.Text(), OpText(c.op), Quote(want));
  std::string missing;
  // A null result comes with its reason in `missing`. Unlike in Active, a reference to nothing
  // fails here whichever operator the line uses.
  engine::Object* target = ReadRef(c.path, missing);
  if (!target) return Failed(fmt::format("expected {}, got {}", wanted, missing));
  auto* text = ComponentOf<platform::ui::Text>(target);
  if (!text) return Failed(fmt::format("expected {}, got {} (no Text on it)", wanted, ObjectText(target)));
  if ((text->text == want) == (c.op == Op::Eq)) return Passed(Quote(text->text));
  return Failed(fmt::format("expected {}, got {}", wanted, Quote(text->text)));
}

Outcome Judge::Fill(const Command& c) const {
  const std::string what = "fill " + c.path.Text();
  std::string missing;
  engine::Object* target = ReadRef(c.path, missing);
  if (!target)
    return Failed(
        fmt::format("expected {} {} {}, got {}", what, OpText(c.op), NumberText(c.number), missing));
  auto* image = ComponentOf<platform::ui::Image>(target);
  if (!image)
    return Failed(fmt::format("expected {} {} {}, got {} (no Image on it)", what, OpText(c.op),
                              NumberText(c.number), ObjectText(target)));
  // Hands the comparison and its messages to Number with the float tolerance, so a fill of 0.33334
  // passes `== 0.3333`.
  return Number(c, what, image->fillAmount, true);
}

Outcome Judge::Scene(const Command& c) const {
  // A negative index is the start-up scene, before any other is loaded. The row's range begins at
  // -1, so a script can ask for it.
  const int scene = game.engine().ActiveSceneIndex();
  if (scene == c.count) return Passed(std::to_string(scene));
  return Failed(fmt::format("expected scene {}, got {}", c.count,
                            scene < 0 ? std::string("the empty start-up scene") : std::to_string(scene)));
}

Outcome Judge::Event(const Command& c, bool wantSent) const {
  // Takes in earlier runs as well, back to the last `events clear`, so a restart does not hide an
  // event.
  const std::vector<ScriptEvent> events = EventsSinceClear();
  const std::string wanted = c.key + (c.hasToken ? " " + c.token : std::string());
  std::size_t found = 0;
  // Counts all the matches and does not stop at the first, because the outcome says how often the
  // event was sent.
  for (const auto& e : events) found += Matches(e, c) ? 1 : 0;
  if (wantSent) {
    if (found > 0) return Passed(fmt::format("{} sent {}", wanted, Times(found)));
    return Failed(fmt::format("expected event {}, got {}", wanted, EventList(events)));
  }
  if (found == 0) return Passed("not sent");
  return Failed(fmt::format("expected no event {}, got it {}", wanted, Times(found)));
}

Outcome Judge::Events(const Command& c) const {
  const auto events = EventsSinceClear();
  // Counts events as CollectEvents groups them, so one send that reached two SDKs is one event.
  // Attribution-only events count too.
  if (static_cast<std::int64_t>(events.size()) == c.count) return Passed(std::to_string(events.size()));
  return Failed(fmt::format("expected {} events, got {}: {}", c.count, events.size(), EventList(events)));
}

Outcome Judge::Log(const Command& c) const {
  // A case-sensitive search for the text anywhere in a line, archived runs first. No command
  // clears the log, so a line from before a restart still satisfies the expectation.
  for (const auto& line : archivedLogs)
    if (line.find(c.key) != std::string::npos) return Passed(Quote(line));
  for (const auto& line : game.engine().log().Lines())
    if (line.text.find(c.key) != std::string::npos) return Passed(Quote(line.text));
  return Failed(fmt::format("expected log {}, got no such line", Quote(c.key)));
}

Outcome Judge::Sound(const Command& c, bool wantPlayed) const {
  std::string missing;
  // The line names a field, but sounds are recorded by clip name, so the reference is resolved now
  // and its name is looked up in the record. If the field has changed since the sound played, the
  // question is about the new clip; clips that share a name are counted together.
  engine::Object* target = ReadRef(c.path, missing);
  const std::string wanted = fmt::format("{} {}", wantPlayed ? "sound" : "no sound", c.path.Text());
  // Without an object there is no clip to ask about, so `no-sound` fails here too and does not
  // pass for want of a match.
  if (!target) return Failed(fmt::format("expected {}, got {}", wanted, missing));
  const std::string clip = ClipNameOf(target);
  if (clip.empty())
    return Failed(fmt::format("expected {}, got {} (not a clip)", wanted, ObjectText(target)));
  std::size_t times = 0;
  for (const auto& name : SoundsSinceClear()) times += name == clip ? 1 : 0;
  if ((times > 0) == wantPlayed) return Passed(fmt::format("{} played {}", clip, Times(times)));
  if (wantPlayed) return Failed(fmt::format("expected {} ({}), got it not played", wanted, clip));
  return Failed(fmt::format("expected {} ({}), got it played {}", wanted, clip, Times(times)));
}

Outcome Judge::Enabled(const Command& c, bool wantEnabled) const {
  const std::string wanted = fmt::format("{} {}", c.path.Text(), wantEnabled ? "enabled" : "disabled");
  std::string missing;
  engine::Object* target = ReadRef(c.path, missing);
  if (!target) return Failed(fmt::format("expected {}, got {}", wanted, missing));
  auto* component = dynamic_cast<engine::Component*>(target);
  // Bound means known to the engine's reflection. When an object has several such components, the
  // first live one answers for it; to ask about another, the field has to refer to that component
  // itself.
  if (auto* g = dynamic_cast<engine::GameObject*>(target)) {
    // An object stands for its first bound component; its Transform cannot be switched off.
    for (const auto& own : g->Components())
      if (own->IsAlive() && own.get() != &g->transform() && engine::Reflection::Find(own->Type())) {
        component = own.get();
        break;
      }
    if (!component)
      return Failed(fmt::format("expected {}, got {} (no bound component on it)", wanted, g->name));
  }
  if (!component)
    return Failed(fmt::format("expected {}, got {} (not a component)", wanted, ObjectText(target)));
  // Asks for the component's own switch. Whether its object is active is a separate question,
  // which Active answers.
  const bool enabled = component->enabled();
  const std::string got = fmt::format("{} {}", ObjectText(component), enabled ? "enabled" : "disabled");
  if (enabled == wantEnabled) return Passed(got);
  return Failed(fmt::format("expected {}, got {}", wanted, got));
}

Outcome Judge::Position(const Command& c) const {
  // The row requires X, Y and Z, so the first three numbers are there. A fourth exists when the
  // line gave a tolerance; otherwise 0.01 applies.
  const engine::Vector3 want{static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]),
                             static_cast<float>(c.numbers[2])};
  const double tolerance = c.numbers.size() > 3 ? c.numbers[3] : 0.01;
  const std::string wanted =
      fmt::format("position of {} {} {} {} (within {})", Quote(c.key), NumberText(c.numbers[0]),
                  NumberText(c.numbers[1]), NumberText(c.numbers[2]), NumberText(tolerance));
  engine::GameObject* object = AnyNamed(c.key);
  if (!object) return Failed(fmt::format("expected {}, got no object of that name", wanted));
  const engine::Vector3 at = object->transform().position();
  const std::string got = fmt::format("{} {} {}", FloatText(at.x), FloatText(at.y), FloatText(at.z));
  // The straight-line distance, not the error on each axis: 0.008 off in both x and y is about
  // 0.0113 away and fails the default of 0.01.
  const double distance = glm::length(at - want);
  // The extra millionth absorbs float rounding, so a tolerance of 0 can still be met and a
  // distance right on the limit is not lost to its last digit.
  if (distance <= tolerance + kFloatTolerance * 1e-2) return Passed(got);
  return Failed(
      fmt::format("expected {}, got {} ({} away)", wanted, got, FloatText(static_cast<float>(distance))));
}

engine::GameObject* Judge::AnyNamed(const std::string& name) const {
  // The active object of that name, else an inactive one: its state is there either way.
  if (engine::GameObject* active = engine::GameObject::Find(name)) return active;
  // Among several inactive objects of one name, the first in the engine's list is taken. The list
  // can still hold destroyed objects, which IsAlive passes over. Callers turn a null result into a
  // failure.
  for (const auto& o : game.engine().Objects())
    if (o->IsAlive() && o->name == name) return o.get();
  return nullptr;
}

Outcome Judge::AnimatorBool(const Command& c) const {
  const std::string& param = std::get<std::string>(*c.value);
  // Folds the operator into the wanted value: `!= true` has the flag set and another operator than
  // Eq, which gives false, the same as `== false`.
  const bool want = c.flag == (c.op == Op::Eq);
  const std::string wanted = fmt::format("animator {} {} {} {}", Quote(c.key), Quote(param), OpText(c.op),
                                         c.flag ? "true" : "false");
  engine::GameObject* object = AnyNamed(c.key);
  if (!object) return Failed(fmt::format("expected {}, got no object of that name", wanted));
  auto* animator = object->GetComponent<platform::media::Animator>();
  if (!animator) return Failed(fmt::format("expected {}, got no animator on {}", wanted, object->name));
  const bool value = animator->GetBool(param);
  if (value == want) return Passed(value ? "true" : "false");
  return Failed(fmt::format("expected {}, got {}", wanted, value ? "true" : "false"));
}

Outcome Judge::Played(const Command& c) const {
  const std::string& clip = std::get<std::string>(*c.value);
  const std::string wanted = fmt::format("{} to have played {}", Quote(c.key), Quote(clip));
  engine::GameObject* object = AnyNamed(c.key);
  if (!object) return Failed(fmt::format("expected {}, got no object of that name", wanted));
  auto* animation = object->GetComponent<platform::media::Animation>();
  if (!animation) return Failed(fmt::format("expected {}, got no animation on {}", wanted, object->name));
  std::string list;
  // The record belongs to the component and is not archived by the judge, so a clip played before
  // a restart does not count. Names are gathered on the way, so that a failure can list what did
  // play.
  for (const std::string& played : animation->played) {
    if (played == clip) return Passed(Quote(clip));
    list += (list.empty() ? "" : ", ") + Quote(played);
  }
  return Failed(fmt::format("expected {}, got {}", wanted, list.empty() ? "nothing played" : "only " + list));
}

Outcome Judge::Count(const Command& c) const {
  std::size_t n = 0;
  for (const auto& object : game.engine().Objects()) {
    // Counts what is active in the scene at this moment; an object under an inactive parent is
    // left out.
    if (!object->IsAlive() || !object->activeInHierarchy()) continue;
    const std::string& name = object->name;
    // "SoldiersSpawn" counts "SoldiersSpawn", "SoldiersSpawn2" and "SoldiersSpawn (1)", not
    // "SoldiersSpawner".
    if (!name.starts_with(c.key)) continue;
    // The size test comes first, so the index after it lies on a real character of a longer name.
    // For the key Crate, index 5 of Crate2 is a digit and counts, while that of Crates is a letter
    // and does not.
    if (name.size() == c.key.size() || (name[c.key.size()] >= '0' && name[c.key.size()] <= '9') ||
        name[c.key.size()] == ' ')
      ++n;
  }
  if (Holds(static_cast<double>(n), c.op, static_cast<double>(c.count), 0.0))
    return Passed(std::to_string(n));
  return Failed(fmt::format("expected count {} {} {}, got {}", Quote(c.key), OpText(c.op), c.count, n));
}

Outcome Judge::Link(const Command& c, bool wantLink) const {
  const std::vector<std::string> urls = LinksSinceStart();
  std::string list;
  for (const auto& url : urls) list += (list.empty() ? "" : ", ") + Quote(url);
  // The no-link form takes no URL and means that nothing at all was opened.
  if (!wantLink) {
    if (urls.empty()) return Passed("no link");
    return Failed(fmt::format("expected no link, got {}", list));
  }
  // The whole URL has to be equal, unlike a log line, where a part is enough.
  for (const auto& url : urls)
    if (url == c.key) return Passed(Quote(url));
  return Failed(fmt::format("expected link {}, got {}", Quote(c.key), urls.empty() ? "no link" : list));
}

// ---------------------------------------------------------------- print

std::string Judge::PrintKey(const std::string& key) const {
  // A printed key comes without a type, so the entries are searched and the variant tells whether
  // it is an int, a float or a string. The text stays `absent` when no entry has the key.
  std::string text = "absent";
  for (const auto& entry : game.engine().Prefs().Entries()) {
    if (entry.key != key) continue;
    if (auto* i = std::get_if<int>(&entry.value))
      text = fmt::format("int {}", *i);
    else if (auto* f = std::get_if<float>(&entry.value))
      text = "float " + FloatText(*f);
    else
      text = "string " + Quote(std::get<std::string>(entry.value));
  }
  return fmt::format("{} = {}", key, text);
}

std::string Judge::PrintMember(const MemberPath& path) const {
  MemberRead r = ReadMember(path);
  std::string text;
  // An array named without an index prints all its elements, and an empty one prints as [].
  if (r.array) {  // a whole array
    text = "[";
    for (std::size_t i = 0; i < r.elements.size(); ++i) text += (i ? ", " : "") + ValueText(r.elements[i]);
    text += "]";
  } else {
    // A member that cannot be read prints the reason in place of a value, since printing gives no
    // verdict.
    text = r.missing.empty() ? ValueText(r.value) : r.missing;
  }
  return fmt::format("{} = {}", path.Text(), text);
}

}  // namespace gz::app::script
