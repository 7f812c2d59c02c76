#include "app/script/ScenarioRunner.h"

#include <fmt/format.h>
#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "ads/SentEvents.h"
#include "app/script/EventView.h"
#include "app/script/LiveInstance.h"
#include "app/script/NumberText.h"
#include "app/script/Parser.h"
#include "app/script/Tokenizer.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/HitLocationDamage.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/PlayerController.h"
#include "platform/fps/RunSettings.h"
#include "platform/media/AudioSource.h"
#include "platform/os/OsServices.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sdk/SdkServices.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Widgets.h"

namespace gz::app::script {
namespace {
namespace engine = platform::engine;
namespace store = platform::store;
using engine::Engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFloatTolerance = 1e-4;
// Accumulated 1/60 s steps are not exact; a target this close counts as reached.
constexpr double kWaitSlack = 1e-5;

// A folder that lives as long as one scenario file runs.
class TempFolder {
 public:
  TempFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "greyzone-run-XXXXXX").string();
    if (ec) pattern = "/tmp/greyzone-run-XXXXXX";
    if (char* made = ::mkdtemp(pattern.data())) path = made;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

struct Outcome {
  int status = ScenarioRunner::kPassed;
  std::string message;  // for a failure or a bad script
  std::string detail;   // for the transcript of an expectation that held
};

Outcome Passed(std::string detail = {}) {
  return {ScenarioRunner::kPassed, {}, std::move(detail)};
}
Outcome Failed(std::string message) {
  return {ScenarioRunner::kFailed, std::move(message), {}};
}
Outcome Bad(std::string message) {
  return {ScenarioRunner::kBadScript, std::move(message), {}};
}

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
      return actual <= expected || equal;
    case Op::Gt:
      return actual > expected && !equal;
    case Op::Ge:
      return actual >= expected || equal;
  }
  return false;
}

std::string ObjectText(engine::Object* object) {
  if (!object) return "none";
  if (auto* g = dynamic_cast<engine::GameObject*>(object)) return g->name;
  if (auto* c = dynamic_cast<engine::Component*>(object))
    return fmt::format("{} on {}", engine::Reflection::ClassName(*c), c->gameObject().name);
  if (auto* clip = dynamic_cast<platform::media::AudioClip*>(object)) return "clip " + clip->name;
  if (auto* m = dynamic_cast<platform::media::Material*>(object)) return "material " + m->name;
  return "object";
}

std::string ValueText(const engine::Value& v) {
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) return FloatText(*f);
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* s = std::get_if<std::string>(&v)) return Quote(*s);
  if (auto* o = std::get_if<engine::Object*>(&v)) return ObjectText(*o);
  return "nothing";
}

engine::Value ToEngineValue(const std::optional<Literal>& lit) {
  if (!lit) return std::monostate{};
  if (auto* i = std::get_if<int>(&*lit)) return *i;
  if (auto* d = std::get_if<double>(&*lit)) return static_cast<float>(*d);
  if (auto* b = std::get_if<bool>(&*lit)) return *b;
  return std::get<std::string>(*lit);
}

engine::GameObject* ObjectOf(engine::Object* target) {
  if (auto* g = dynamic_cast<engine::GameObject*>(target)) return g;
  if (auto* c = dynamic_cast<engine::Component*>(target)) return &c->gameObject();
  return nullptr;
}

// The component of type T that a reference names: itself, or the one on the object it names.
template <class T>
T* ComponentOf(engine::Object* target) {
  if (auto* t = dynamic_cast<T*>(target)) return t;
  if (engine::GameObject* g = ObjectOf(target)) return g->GetComponent<T>();
  return nullptr;
}

std::string ClipNameOf(engine::Object* target) {
  if (auto* clip = dynamic_cast<platform::media::AudioClip*>(target)) return clip->name;
  if (auto* source = ComponentOf<platform::media::AudioSource>(target))
    if (auto* clip = source->clip.Get()) return clip->name;
  return {};
}

// The player's body: the collider of the active object tagged "Player".
platform::physics::Collider* PlayerBody() {
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  return player ? player->GetComponent<platform::physics::Collider>() : nullptr;
}

// The trigger volume (or, for a touch, any collider) of the active object of that name.
platform::physics::Collider* ColliderOf(engine::GameObject& object, bool trigger) {
  for (auto* c : object.GetComponents<platform::physics::Collider>())
    if (!trigger || c->isTrigger) return c;
  return nullptr;
}

std::string ButtonNames() {
  std::string names;
  for (std::string_view b : platform::fps::InputBridge::kButtonNames)
    names += (names.empty() ? "" : ", ") + Quote(b);
  return names;
}

// One scenario file, run in a fresh game.
class Session {
 public:
  Session(const RunOptions& options, std::string_view fileName, std::ostream& out)
      : options(options), fileName(fileName), out(out), seed(options.seed) {
    if (options.dataDir.empty()) temp = std::make_unique<TempFolder>();
    StartGame(std::make_unique<store::MemoryStore>(), options.clock);
  }
  ~Session() { engine.reset(); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The outcome of the first command that did not pass, or a pass.
  Outcome Run(const ParsedScript& script, int& failedLine, int& expectations) {
    auto note = script.notes.begin();
    for (const Command& c : script.commands) {
      if (options.verbose) {
        for (; note != script.notes.end() && note->line < c.line; ++note)
          out << fmt::format("{:>4}  #{}\n", note->line, note->text);
        out << fmt::format("{:>4}  {}\n", c.line, c.source);
      }
      Outcome o;
      try {
        o = Execute(c);
      } catch (const std::exception& e) {
        o = Bad(fmt::format("the game stopped with an error: {}", e.what()));
      }
      if (IsExpectation(c.verb) && o.status == ScenarioRunner::kPassed) ++expectations;
      if (options.verbose) {
        Transcript();
        if (!o.detail.empty() && o.status == ScenarioRunner::kPassed)
          out << "        ok: " << o.detail << '\n';
      }
      if (o.status != ScenarioRunner::kPassed) {
        failedLine = c.line;
        return o;
      }
    }
    return Passed();
  }

 private:
  struct World {  // what the outside world and the run settings are; kept across restarts
    bool rewardedFill = true;
    bool interstitialFill = true;
    bool network = true;
    bool noTarget = false;
    bool god = false;
  };

  static bool IsExpectation(Verb v) {
    switch (v) {
      case Verb::ExpectInt:
      case Verb::ExpectFloat:
      case Verb::ExpectString:
      case Verb::ExpectField:
      case Verb::ExpectActive:
      case Verb::ExpectInactive:
      case Verb::ExpectText:
      case Verb::ExpectFill:
      case Verb::ExpectScene:
      case Verb::ExpectTimescale:
      case Verb::ExpectEvent:
      case Verb::ExpectNoEvent:
      case Verb::ExpectEvents:
      case Verb::ExpectLog:
      case Verb::ExpectSound:
      case Verb::ExpectNoSound:
        return true;
      default:
        return false;
    }
  }

  // ---------------------------------------------------------------- the game

  void StartGame(std::unique_ptr<store::PrefStore> prefs, const ClockSetting& clock) {
    engine::EngineConfig config;
    config.store = std::move(prefs);
    config.seed = seed;
    config.dataDir = temp ? temp->Path() : options.dataDir;
    engine = std::make_unique<Engine>(std::move(config));
    engine->os().clock.Set(clock.local, clock.utcOffsetMinutes);
    ApplyWorld();
    eventMark = transcriptEventMark = logMark = soundMark = 0;
    lastScene = engine->ActiveSceneIndex();
  }

  void ApplyWorld() {
    auto& ads = engine->sdk().ads;
    ads.rewardedFill = world.rewardedFill;
    ads.interstitialFill = world.interstitialFill;
    engine->os().network.SetReachable(world.network);
    auto& settings = engine->GetModule<platform::fps::RunSettings>();
    settings.noTarget = world.noTarget;
    settings.god = world.god;
  }

  void Restart() {
    if (options.verbose) Transcript();
    for (auto& e : CollectEvents(engine->sdk().events, &engine->GetModule<SentEvents>(), eventMark))
      archivedEvents.push_back(std::move(e));
    for (const auto& line : engine->log().Lines()) archivedLogs.push_back(line.text);
    for (const auto& s : engine->GetModule<platform::media::SoundLog>().played)
      if (s.clip) archivedSounds.push_back(s.clip->name);
    const ClockSetting clock{engine->os().clock.Now(), engine->os().clock.UtcOffsetMinutes()};
    std::unique_ptr<store::PrefStore> prefs = engine->ReleaseStore();
    engine.reset();  // the old run ends before the new one starts: one engine a thread
    StartGame(std::move(prefs), clock);
  }

  bool Frame(float seconds, Outcome& o) {
    if (options.frameLimit && frames >= options.frameLimit) {
      o = Bad(fmt::format("the script runs longer than its limit of {} frames", options.frameLimit));
      return false;
    }
    ++frames;
    engine->Step(seconds);
    if (options.verbose) Transcript();
    return true;
  }

  // ---------------------------------------------------------------- what happened

  std::vector<ScriptEvent> EventsSinceClear() const {
    std::vector<ScriptEvent> all = archivedEvents;
    for (auto& e : CollectEvents(engine->sdk().events, &engine->GetModule<SentEvents>(), eventMark))
      all.push_back(std::move(e));
    return all;
  }

  std::vector<std::string> SoundsSinceClear() const {
    std::vector<std::string> names = archivedSounds;
    for (const auto& s : engine->GetModule<platform::media::SoundLog>().played)
      if (s.clip) names.push_back(s.clip->name);
    return names;
  }

  void Transcript() {
    const double now = engine->time().realtime;
    if (engine->ActiveSceneIndex() != lastScene) {
      lastScene = engine->ActiveSceneIndex();
      const engine::SceneInfo* info = engine::SceneRegistry::Find(lastScene);
      out << fmt::format("        {:8.2f} s  scene  {} {}\n", now, lastScene, info ? info->name : "");
    }
    const auto& lines = engine->log().Lines();
    for (; logMark < lines.size(); ++logMark) {
      const auto& line = lines[logMark];
      const char* level = line.level == engine::LogLevel::Error     ? "error"
                          : line.level == engine::LogLevel::Warning ? "warn "
                                                                    : "log  ";
      out << fmt::format("        {:8.2f} s  {}  {}\n", now, level, line.text);
    }
    const auto& log = engine->sdk().events;
    for (const auto& e : CollectEvents(log, &engine->GetModule<SentEvents>(), transcriptEventMark))
      out << fmt::format("        {:8.2f} s  event  {}\n", e.time, e.Text());
    transcriptEventMark = log.Events().size();
    auto& sounds = engine->GetModule<platform::media::SoundLog>().played;
    for (; soundMark < sounds.size(); ++soundMark)
      if (sounds[soundMark].clip)
        out << fmt::format("        {:8.2f} s  sound  {}\n", now, sounds[soundMark].clip->name);
  }

  // ---------------------------------------------------------------- members

  // A field's value, or why it cannot be read (a failed expectation).
  struct Read {
    engine::Value value;
    std::string missing;
  };

  Read ReadMember(const MemberPath& path) {
    const engine::ClassInfo* info = engine::Reflection::Find(path.className);
    const engine::MemberInfo* m = info ? info->Find(path.member) : nullptr;
    if (!m || !m->get) return {{}, fmt::format("{} cannot be read", path.Text())};
    engine::Component* c = nullptr;
    if (m->kind != engine::MemberKind::Static) {
      c = LiveInstance::ForRead(*info);
      if (!c) return {{}, fmt::format("no live {}", path.className)};
    }
    if (!path.index) {
      if (m->size) return {{}, fmt::format("an array of {}", m->size(c))};
      return {m->get(c), {}};
    }
    const std::size_t n = m->size ? m->size(c) : 0;
    if (*path.index >= n) return {{}, fmt::format("{}.{} has {} elements", path.className, path.member, n)};
    return {m->getAt(c, *path.index), {}};
  }

  // The object a reference field names, or why there is none.
  engine::Object* ReadRef(const MemberPath& path, std::string& missing) {
    Read r = ReadMember(path);
    if (!r.missing.empty()) {
      missing = r.missing;
      return nullptr;
    }
    auto* object = std::get_if<engine::Object*>(&r.value);
    if (!object || !*object) {
      missing = fmt::format("{} refers to no object", path.Text());
      return nullptr;
    }
    return *object;
  }

  Outcome CallMember(const Command& c) {
    const engine::ClassInfo* info = engine::Reflection::Find(c.path.className);
    const engine::MemberInfo* m = info ? info->Find(c.path.member) : nullptr;
    if (!m || !m->call) return Bad(fmt::format("{} cannot be called", c.path.Text()));
    engine::Component* target = LiveInstance::ForCall(*info);
    if (!target) return Bad(fmt::format("no live {} to call {} on", c.path.className, c.path.member));
    m->call(*target, ToEngineValue(c.value));
    Outcome o;
    Frame(kFrame, o);
    return o;
  }

  Outcome Contact(const Command& c) {
    const char* verb = c.verb == Verb::Enter ? "enter" : c.verb == Verb::Leave ? "leave" : "touch";
    platform::physics::Collider* body = PlayerBody();
    if (!body || !body->enabled())
      return Bad(
          fmt::format("{}: no player body (an active object tagged Player with an enabled collider)", verb));
    engine::GameObject* object = engine::GameObject::Find(c.key);
    if (!object) return Bad(fmt::format("{}: no active object named {}", verb, Quote(c.key)));
    auto& world = engine->GetModule<platform::physics::PhysicsWorld>();
    if (c.verb == Verb::Touch) {
      platform::physics::Collider* other = ColliderOf(*object, false);
      if (!other || !other->enabled())
        return Bad(fmt::format("touch: {} has no enabled collider", Quote(c.key)));
      world.ForceCollisionEnter(*body, *other);
      return Passed();
    }
    platform::physics::Collider* trigger = ColliderOf(*object, true);
    if (!trigger || !trigger->enabled())
      return Bad(fmt::format("{}: {} has no enabled trigger volume", verb, Quote(c.key)));
    if (c.verb == Verb::Enter)
      world.ForceTriggerEnter(*body, *trigger);
    else
      world.ForceTriggerExit(*body, *trigger);
    return Passed();
  }

  // ---------------------------------------------------------------- expectations

  // Floats compare within the tolerance and print as floats.
  Outcome ExpectNumber(const Command& c, const char* what, double actual, bool isFloat) {
    const double tolerance = isFloat ? kFloatTolerance : 0.0;
    const std::string text = isFloat ? FloatText(static_cast<float>(actual)) : NumberText(actual);
    if (Holds(actual, c.op, c.number, tolerance)) return Passed(text);
    return Failed(fmt::format("expected {} {} {}, got {}", what, OpText(c.op), NumberText(c.number), text));
  }

  Outcome ExpectField(const Command& c) {
    Read r = ReadMember(c.path);
    const std::string wanted = fmt::format("{} {} {}", c.path.Text(), OpText(c.op), LiteralText(*c.value));
    if (!r.missing.empty()) return Failed(fmt::format("expected {}, got {}", wanted, r.missing));
    const std::string got = ValueText(r.value);
    bool holds = false;
    const Literal& want = *c.value;
    if (std::holds_alternative<int>(r.value) || std::holds_alternative<float>(r.value)) {
      const double actual =
          std::holds_alternative<int>(r.value) ? std::get<int>(r.value) : std::get<float>(r.value);
      const double expected =
          std::holds_alternative<int>(want) ? std::get<int>(want) : std::get<double>(want);
      holds = Holds(actual, c.op, expected, std::holds_alternative<float>(r.value) ? kFloatTolerance : 0.0);
    } else if (auto* b = std::get_if<bool>(&r.value); b && std::holds_alternative<bool>(want)) {
      holds = (*b == std::get<bool>(want)) == (c.op == Op::Eq);
    } else if (auto* s = std::get_if<std::string>(&r.value); s && std::holds_alternative<std::string>(want)) {
      holds = (*s == std::get<std::string>(want)) == (c.op == Op::Eq);
    } else {
      return Failed(fmt::format("expected {}, got {}", wanted, got));
    }
    if (holds) return Passed(got);
    return Failed(fmt::format("expected {}, got {}", wanted, got));
  }

  Outcome ExpectActive(const Command& c) {
    const bool wantActive = c.verb == Verb::ExpectActive;
    const std::string wanted = fmt::format("{} {}", c.path.Text(), wantActive ? "active" : "inactive");
    std::string missing;
    engine::Object* target = ReadRef(c.path, missing);
    if (!target) return Failed(fmt::format("expected {}, got {}", wanted, missing));
    engine::GameObject* g = ObjectOf(target);
    if (!g)
      return Failed(fmt::format("expected {}, got {} (not a scene object)", wanted, ObjectText(target)));
    const bool active = g->activeInHierarchy();
    const std::string got =
        active ? "active" : (g->activeSelf() ? "inactive (a parent is inactive)" : "inactive");
    if (active == wantActive) return Passed(g->name + " " + got);
    return Failed(fmt::format("expected {}, got {}", wanted, got));
  }

  Outcome ExpectText(const Command& c) {
    const std::string& want = std::get<std::string>(*c.value);
    const std::string wanted = fmt::format("text {} {} {}", c.path.Text(), OpText(c.op), Quote(want));
    std::string missing;
    engine::Object* target = ReadRef(c.path, missing);
    if (!target) return Failed(fmt::format("expected {}, got {}", wanted, missing));
    auto* text = ComponentOf<platform::ui::Text>(target);
    if (!text) return Failed(fmt::format("expected {}, got {} (no Text on it)", wanted, ObjectText(target)));
    if ((text->text == want) == (c.op == Op::Eq)) return Passed(Quote(text->text));
    return Failed(fmt::format("expected {}, got {}", wanted, Quote(text->text)));
  }

  Outcome ExpectFill(const Command& c) {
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
    return ExpectNumber(c, what.c_str(), image->fillAmount, true);
  }

  static bool Matches(const ScriptEvent& e, const Command& c) {
    if (c.key == "-") {
      if (!e.name.empty()) return false;
    } else if (e.name != c.key) {
      return false;
    }
    return !c.hasToken || e.token == c.token;
  }

  static std::string EventList(const std::vector<ScriptEvent>& events) {
    if (events.empty()) return "no events";
    std::string out;
    constexpr std::size_t kShown = 12;
    const std::size_t from = events.size() > kShown ? events.size() - kShown : 0;
    if (from > 0) out = fmt::format("{} events, the last {}: ", events.size(), kShown);
    for (std::size_t i = from; i < events.size(); ++i) out += (i > from ? ", " : "") + events[i].Text();
    return out;
  }

  Outcome ExpectEvent(const Command& c) {
    const std::vector<ScriptEvent> events = EventsSinceClear();
    const std::string wanted = c.key + (c.hasToken ? " " + c.token : std::string());
    std::size_t found = 0;
    for (const auto& e : events) found += Matches(e, c) ? 1 : 0;
    if (c.verb == Verb::ExpectEvent) {
      if (found > 0) return Passed(fmt::format("{} sent {} time{}", wanted, found, found == 1 ? "" : "s"));
      return Failed(fmt::format("expected event {}, got {}", wanted, EventList(events)));
    }
    if (found == 0) return Passed("not sent");
    return Failed(
        fmt::format("expected no event {}, got it {} time{}", wanted, found, found == 1 ? "" : "s"));
  }

  Outcome ExpectSound(const Command& c) {
    const bool wantPlayed = c.verb == Verb::ExpectSound;
    std::string missing;
    engine::Object* target = ReadRef(c.path, missing);
    const std::string wanted = fmt::format("{} {}", wantPlayed ? "sound" : "no sound", c.path.Text());
    if (!target) return Failed(fmt::format("expected {}, got {}", wanted, missing));
    const std::string clip = ClipNameOf(target);
    if (clip.empty())
      return Failed(fmt::format("expected {}, got {} (not a clip)", wanted, ObjectText(target)));
    std::size_t times = 0;
    for (const auto& name : SoundsSinceClear()) times += name == clip ? 1 : 0;
    if ((times > 0) == wantPlayed)
      return Passed(fmt::format("{} played {} time{}", clip, times, times == 1 ? "" : "s"));
    if (wantPlayed) return Failed(fmt::format("expected {} ({}), got it not played", wanted, clip));
    return Failed(
        fmt::format("expected {} ({}), got it played {} time{}", wanted, clip, times, times == 1 ? "" : "s"));
  }

  Outcome PrintKey(const std::string& key) {
    const auto& prefs = engine->Prefs();
    std::string text = "absent";
    for (const auto& entry : prefs.Entries()) {
      if (entry.key != key) continue;
      if (auto* i = std::get_if<int>(&entry.value))
        text = fmt::format("int {}", *i);
      else if (auto* f = std::get_if<float>(&entry.value))
        text = "float " + FloatText(*f);
      else
        text = "string " + Quote(std::get<std::string>(entry.value));
    }
    out << fmt::format("{}:{}: {} = {}\n", fileName, current->line, key, text);
    return Passed();
  }

  Outcome PrintMember(const MemberPath& path) {
    std::string text;
    if (!path.index) {
      const engine::ClassInfo* info = engine::Reflection::Find(path.className);
      const engine::MemberInfo* m = info ? info->Find(path.member) : nullptr;
      if (m && m->size) {  // a whole array
        engine::Component* c = m->kind == engine::MemberKind::Static ? nullptr : LiveInstance::ForRead(*info);
        if (!c && m->kind != engine::MemberKind::Static) {
          text = fmt::format("no live {}", path.className);
        } else {
          text = "[";
          const std::size_t n = m->size(c);
          for (std::size_t i = 0; i < n; ++i) text += (i ? ", " : "") + ValueText(m->getAt(c, i));
          text += "]";
        }
      }
    }
    if (text.empty()) {
      Read r = ReadMember(path);
      text = r.missing.empty() ? ValueText(r.value) : r.missing;
    }
    out << fmt::format("{}:{}: {} = {}\n", fileName, current->line, path.Text(), text);
    return Passed();
  }

  // ---------------------------------------------------------------- commands

  Outcome Execute(const Command& c) {
    current = &c;
    Outcome o;
    auto& prefs = engine->Prefs();
    auto& ads = engine->sdk().ads;
    switch (c.verb) {
      case Verb::Seed:
        seed = static_cast<std::uint32_t>(c.count);
        engine->random().Seed(seed);
        return Passed();
      case Verb::Clock:
        // Without an offset only the wall clock moves; the zone stays where it was.
        engine->os().clock.Set(c.clock.local,
                               c.flag ? c.clock.utcOffsetMinutes : engine->os().clock.UtcOffsetMinutes());
        return Passed();
      case Verb::SetInt:
        prefs.SetInt(c.key, static_cast<int>(c.count));
        return Passed();
      case Verb::SetFloat:
        prefs.SetFloat(c.key, static_cast<float>(c.number));
        return Passed();
      case Verb::SetString:
        prefs.SetString(c.key, std::get<std::string>(*c.value));
        return Passed();
      case Verb::Scene: {
        const int index = static_cast<int>(c.count);
        if (!engine::SceneRegistry::Find(index))
          return Bad(fmt::format("scene {} is not in the build", index));
        engine->LoadScene(index);
        Frame(kFrame, o);
        return o;
      }
      case Verb::Frames:
        for (std::int64_t i = 0; i < c.count; ++i)
          if (!Frame(kFrame, o)) return o;
        return Passed();
      case Verb::Wait: {
        const double target = engine->time().realtime + c.number;
        while (engine->time().realtime + kWaitSlack < target)
          if (!Frame(kFrame, o)) return o;
        return Passed();
      }
      case Verb::Step:
        Frame(static_cast<float>(c.number), o);
        return o;
      case Verb::Restart:
        Restart();
        return Passed();
      case Verb::Press:
      case Verb::Call:
        return CallMember(c);
      case Verb::AdsFill:
        (c.rewarded ? world.rewardedFill : world.interstitialFill) = c.flag;
        ApplyWorld();
        return Passed();
      case Verb::AdsPayout:
        ads.SimulatePayout();
        return Passed();
      case Verb::AdsFail:
        ads.SimulateFail();
        return Passed();
      case Verb::AdsClosed:
        ads.SimulateInterstitialClosed();
        return Passed();
      case Verb::Network:
        world.network = c.flag;
        ApplyWorld();
        return Passed();
      case Verb::PlayerNoTarget:
        world.noTarget = c.flag;
        ApplyWorld();
        return Passed();
      case Verb::PlayerGod:
        world.god = c.flag;
        ApplyWorld();
        return Passed();
      case Verb::Kill: {
        const int died = platform::ai::KillLiveEnemies(static_cast<int>(c.count));
        if (died < c.count)
          return Bad(
              fmt::format("kill {}: only {} live enem{} to kill", c.count, died, died == 1 ? "y" : "ies"));
        return Passed();
      }
      case Verb::Headshot:
        platform::fps::CountHeadShots(static_cast<int>(c.count));
        return Passed();
      case Verb::PlayerHp: {
        auto* player = engine->FindObjectOfType<platform::fps::PlayerController>();
        if (!player) return Bad("player hp: no player in this scene");
        player->SetHitPoints(static_cast<float>(c.number));
        return Passed();
      }
      case Verb::Enter:
      case Verb::Leave:
      case Verb::Touch:
        return Contact(c);
      case Verb::Input: {
        const auto& names = platform::fps::InputBridge::kButtonNames;
        if (std::find(names.begin(), names.end(), c.key) == names.end())
          return Bad(fmt::format("input: no button {}; the buttons are {}", Quote(c.key), ButtonNames()));
        auto* input = engine->FindObjectOfType<platform::fps::InputBridge>();
        if (!input) return Bad("input: no input bridge in this scene");
        input->SetButton(c.key, c.flag);
        return Passed();
      }
      case Verb::RandomNext:
        engine->random().ForceNext(c.number);
        return Passed();
      case Verb::ExpectInt:
        return ExpectNumber(c, ("int " + c.key).c_str(), prefs.GetInt(c.key), false);
      case Verb::ExpectFloat:
        return ExpectNumber(c, ("float " + c.key).c_str(), prefs.GetFloat(c.key), true);
      case Verb::ExpectString: {
        const std::string actual = prefs.GetString(c.key);
        const std::string& want = std::get<std::string>(*c.value);
        if ((actual == want) == (c.op == Op::Eq)) return Passed(Quote(actual));
        return Failed(
            fmt::format("expected string {} {} {}, got {}", c.key, OpText(c.op), Quote(want), Quote(actual)));
      }
      case Verb::ExpectField:
        return ExpectField(c);
      case Verb::ExpectActive:
      case Verb::ExpectInactive:
        return ExpectActive(c);
      case Verb::ExpectText:
        return ExpectText(c);
      case Verb::ExpectFill:
        return ExpectFill(c);
      case Verb::ExpectScene: {
        const int scene = engine->ActiveSceneIndex();
        if (scene == c.count) return Passed(std::to_string(scene));
        return Failed(
            fmt::format("expected scene {}, got {}", c.count,
                        scene < 0 ? std::string("the empty start-up scene") : std::to_string(scene)));
      }
      case Verb::ExpectTimescale:
        return ExpectNumber(c, "timescale", engine->time().timeScale, true);
      case Verb::ExpectEvent:
      case Verb::ExpectNoEvent:
        return ExpectEvent(c);
      case Verb::ExpectEvents: {
        const auto events = EventsSinceClear();
        if (static_cast<std::int64_t>(events.size()) == c.count) return Passed(std::to_string(events.size()));
        return Failed(
            fmt::format("expected {} events, got {}: {}", c.count, events.size(), EventList(events)));
      }
      case Verb::EventsClear:
        archivedEvents.clear();
        eventMark = engine->sdk().events.Events().size();
        return Passed();
      case Verb::ExpectLog: {
        for (const auto& line : archivedLogs)
          if (line.find(c.key) != std::string::npos) return Passed(Quote(line));
        for (const auto& line : engine->log().Lines())
          if (line.text.find(c.key) != std::string::npos) return Passed(Quote(line.text));
        return Failed(fmt::format("expected log {}, got no such line", Quote(c.key)));
      }
      case Verb::ExpectSound:
      case Verb::ExpectNoSound:
        return ExpectSound(c);
      case Verb::SoundsClear:
        archivedSounds.clear();
        engine->GetModule<platform::media::SoundLog>().Clear();
        soundMark = 0;
        return Passed();
      case Verb::PrintKey:
        return PrintKey(c.key);
      case Verb::PrintMember:
        return PrintMember(c.path);
    }
    return Bad("unknown command");
  }

  const RunOptions& options;
  std::string fileName;
  std::ostream& out;
  std::unique_ptr<TempFolder> temp;
  std::unique_ptr<Engine> engine;
  std::uint32_t seed;
  World world;
  std::uint64_t frames = 0;
  const Command* current = nullptr;

  // What happened in earlier runs of this file (before a restart), since the last clear.
  std::vector<ScriptEvent> archivedEvents;
  std::vector<std::string> archivedLogs;
  std::vector<std::string> archivedSounds;
  std::size_t eventMark = 0;  // event log entries before the last `events clear`
  // The transcript's place in this run's event log, log lines and sounds.
  std::size_t transcriptEventMark = 0;
  std::size_t logMark = 0;
  std::size_t soundMark = 0;
  int lastScene = -1;
};
}  // namespace

ScenarioRunner::ScenarioRunner(RunOptions options, std::ostream& out, std::ostream& err)
    : options(std::move(options)), out(out), err(err) {}

int ScenarioRunner::RunFile(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    err << fmt::format("{}:1: cannot run a folder\n", name);
    return kBadScript;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << fmt::format("{}:1: cannot open the file: {}\n", name,
                       std::error_code(errno, std::generic_category()).message());
    return kBadScript;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    err << fmt::format("{}:1: cannot read the file\n", name);
    return kBadScript;
  }
  return RunText(name, text.str());
}

int ScenarioRunner::RunText(std::string_view fileName, std::string_view text) {
  const ParsedScript script = ParseScript(text);
  if (script.error) {
    err << fmt::format("{}:{}: {}\n", fileName, script.error->line, script.error->reason);
    return kBadScript;
  }
  if (options.verbose) out << fmt::format("== {}\n", fileName);
  int failedLine = 0;
  int expectations = 0;
  Outcome o;
  {
    Session session(options, fileName, out);
    o = session.Run(script, failedLine, expectations);
  }
  out.flush();
  if (o.status != kPassed) {
    err << fmt::format("{}:{}: {}\n", fileName, failedLine, o.message);
    return o.status;
  }
  out << fmt::format("{}: passed, {} expectation{} held\n", fileName, expectations,
                     expectations == 1 ? "" : "s");
  return kPassed;
}

}  // namespace gz::app::script
