/*
 * Runs short scenario scripts through ScenarioRunner and checks the exit status, the error line
 * and sometimes the printed output. Probe components are bound by name to the engine's reflection
 * and placed in three registered scenes, and the scripts then load those scenes by number and
 * press, call, set or read the probes. Most tests hand a table of scripts to RunCases, which gives
 * each one to RunScript and so to a new runner with its own captured streams. Bindings and scenes
 * are namespace-level constants, so they are in place before a test body starts. The scripts
 * repeat scene numbers, object names and member names as plain text, so a renamed probe member or
 * scene object has to be changed in the script strings too.
 */
#include "app/script/ScenarioRunner.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdConfig.h"
#include "app/script/ErrorText.h"
#include "app/script/ScriptFile.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/PlayerController.h"
#include "platform/fps/RunSettings.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/os/OsServices.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Widgets.h"

namespace gz::app::script {
namespace {
namespace engine = platform::engine;
namespace media = platform::media;
namespace ui = platform::ui;

// A component with one member of every kind the scenario language reaches, registered in m_Instance.
class ScriptProbe final : public engine::Component {
 public:
  // Several handlers write here so that one int can be read back by a script. Both probes in scene
  // 931 have this field, and their different values (0 and 100) show which instance a command
  // reached.
  int count = 0;
  float ratio = 0.5f;
  bool flag = false;
  std::string label = "start";
  std::vector<int> numbers{1, 2, 3};
  engine::Ref<engine::GameObject> panel;
  std::vector<engine::Ref<engine::GameObject>> panels;
  engine::Ref<ui::Text> title;
  engine::Ref<engine::GameObject> bar;
  engine::Ref<media::AudioClip> click;
  engine::Ref<media::AudioClip> boom;
  // Left unset in the scene, so the scripts have a reference that points to no object.
  engine::Ref<engine::GameObject> nothing;
  // RunStatic values go back to their initial value when a script restarts or the next script
  // begins. The tests read `runs` as 0 in both situations after it had been raised to 1.
  static inline thread_local engine::RunStatic<engine::Ref<ScriptProbe>> m_Instance{};
  static inline thread_local engine::RunStatic<int> runs{0};

  // The first probe to start registers itself and later ones leave the registration alone. Without
  // the check the second probe would take over, and `expect field ScriptProbe.count` would read
  // 100 instead of 0.
  void Start() override {
    if (!m_Instance.Get()) m_Instance = engine::Ref<ScriptProbe>(this);
  }
  void OnAdd() { ++count; }
  void OnAddBy(int n) { count += n; }
  void OnLabel(const std::string& text) { label = text; }
  void OnRatio(float r) { ratio = r; }
  void OnFlag(bool f) { flag = f; }
  void OnHidePanel() {
    if (auto* p = panel.Get()) p->SetActive(false);
  }
  // Needs an AudioSource on the same object. The scene gives one to the registered probe's object
  // and none to the second probe's, so this handler works through the registered instance.
  void OnClick() { GetComponent<media::AudioSource>()->PlayOneShot(click.Get()); }
  void OnTalk() { engine::Log::Info("the probe says hello"); }
  // Sends through AdConfig, whereas OnEngineEvent goes straight to the analytics service. Together
  // they show that the script's event list catches both routes.
  void OnSend() { AdConfig::Instance()->RecordGameLevel("u8o0mb", "click_start", 0); }
  void OnEngineEvent() { engine::Engine::Current().sdk().analytics.LogEngineEvent("Level_Start_v42", {}); }
  // With game time stopped, the delay in waitCount makes no progress, which the time tests use to
  // tell game time from the script's own waiting.
  void OnFreeze() { engine::Time::SetTimeScale(0.0f); }
  void OnRun() { ++*runs; }
  void OnThrow() { throw std::runtime_error("probe broke"); }
  void OnGoTo(int scene) { engine::SceneManager::LoadScene(scene); }
  // Uses the same bounds as FirstDraw. The seed tests compare the two results directly, so the
  // ranges have to change together.
  void OnDraw() { count = engine::Random::Range(0, 1'000'000); }
  void OnDisableTitle() { title->SetEnabled(false); }
  void OnOpen() { engine::Engine::Current().os().links.OpenURL("https://example.com/a b"); }
  void OnQuiet() { media::AudioListener::SetVolume(0.25f); }
  // Bound as an operation, so scripts use `call` with an object's name, and the argument arrives
  // as a reference to that object's transform. Copying the name into label lets a script check
  // which object was found.
  void OnAim(engine::Ref<engine::Transform> at) { label = at ? at->gameObject().name : "none"; }
  // Where the probe's object looks, for `place`.
  void OnReadFacing() {
    // Scripts can't read a vector returned by a method, so two components go into fields they can
    // read. A yaw of 90 gives x = 1, and a pitch argument of 30 gives y = 0.5.
    const engine::Vector3 f = transform().forward();
    ratio = f.x;
    // Stored in hundredths, so y = 0.5 becomes 50. Rounding matters because a computed 49.9999
    // would be cut to 49 by a plain cast.
    count = static_cast<int>(std::lround(f.y * 100.0f));
  }
  // Copies the settings at the moment of the press. The fields keep the old values until the next
  // press, so a script has to press again after changing a switch.
  void OnReadSettings() {
    flag = platform::fps::RunSettings::Current().god;
    count = platform::fps::RunSettings::Current().noTarget ? 1 : 0;
  }
  // The count rises after one second of game time, not when the routine is started. A script can
  // therefore read 0 straight after the call and 1 once enough time has passed.
  engine::Routine waitCount() {
    co_await engine::WaitForSeconds{1.0f};
    ++count;
  }
};

// A record inside a record, so that a path such as `PlainProbe.one.inner.depth` has two record
// steps to follow.
struct ProbeInner {
  float depth = 0.5f;
};
// Mixes a number, a vector and a nested record, so a path can go on after an index, as in
// `slots[1].tags[1]`.
struct ProbeRecord {
  int n = 0;
  std::vector<std::string> tags{"a", "b"};
  ProbeInner inner;
};

// No registered instance: scenarios reach the first active one.
class PlainProbe final : public engine::Component {
 public:
  int hits = 0;
  // The second element starts with n = 7 and the first with n = 0, while tags and inner keep their
  // defaults in both. A path that ignored its index would read the wrong number.
  std::vector<ProbeRecord> slots{ProbeRecord{}, ProbeRecord{7}};
  ProbeRecord one;
  // All three components differ, so a swapped or dropped component shows up in a comparison.
  engine::Vector3 aim{1.0f, 2.0f, 3.0f};
  engine::Vector2 size{4.0f, 5.0f};
  void OnHit() { ++hits; }
};

// The strings are the names scripts use, and the kind of binding decides what a command accepts:
// `press ScriptProbe.count` is refused because count is bound as a field. The statics are bound
// through functions that return an address, because a thread_local object has a different address
// on each thread and it must be looked up on the thread that runs the script.
const bool probeBound = engine::Bind<ScriptProbe>("ScriptProbe")
                            .Handler("OnAdd", &ScriptProbe::OnAdd)
                            .Handler("OnAddBy", &ScriptProbe::OnAddBy)
                            .Handler("OnLabel", &ScriptProbe::OnLabel)
                            .Handler("OnRatio", &ScriptProbe::OnRatio)
                            .Handler("OnFlag", &ScriptProbe::OnFlag)
                            .Handler("OnHidePanel", &ScriptProbe::OnHidePanel)
                            .Handler("OnClick", &ScriptProbe::OnClick)
                            .Handler("OnTalk", &ScriptProbe::OnTalk)
                            .Handler("OnSend", &ScriptProbe::OnSend)
                            .Handler("OnEngineEvent", &ScriptProbe::OnEngineEvent)
                            .Handler("OnFreeze", &ScriptProbe::OnFreeze)
                            .Handler("OnRun", &ScriptProbe::OnRun)
                            .Handler("OnThrow", &ScriptProbe::OnThrow)
                            .Handler("OnGoTo", &ScriptProbe::OnGoTo)
                            .Handler("OnDraw", &ScriptProbe::OnDraw)
                            .Handler("OnReadSettings", &ScriptProbe::OnReadSettings)
                            .Handler("OnDisableTitle", &ScriptProbe::OnDisableTitle)
                            .Handler("OnOpen", &ScriptProbe::OnOpen)
                            .Handler("OnQuiet", &ScriptProbe::OnQuiet)
                            .Handler("OnReadFacing", &ScriptProbe::OnReadFacing)
                            .Operation("waitCount", &ScriptProbe::waitCount)
                            .Operation("OnAim", &ScriptProbe::OnAim)
                            .Field("count", &ScriptProbe::count)
                            .Field("ratio", &ScriptProbe::ratio)
                            .Field("flag", &ScriptProbe::flag)
                            .Field("label", &ScriptProbe::label)
                            .Field("numbers", &ScriptProbe::numbers)
                            .Field("panel", &ScriptProbe::panel)
                            .Field("panels", &ScriptProbe::panels)
                            .Field("title", &ScriptProbe::title)
                            .Field("bar", &ScriptProbe::bar)
                            .Field("click", &ScriptProbe::click)
                            .Field("boom", &ScriptProbe::boom)
                            .Field("nothing", &ScriptProbe::nothing)
                            .Static("m_Instance", [] { return &ScriptProbe::m_Instance; })
                            .Static("runs", [] { return &ScriptProbe::runs; });
// Binds no m_Instance, so a command for this component has to search the scene for an instance.
const bool plainBound = engine::Bind<PlainProbe>("PlainProbe")
                            .Handler("OnHit", &PlainProbe::OnHit)
                            .Field("hits", &PlainProbe::hits)
                            .Field("slots", &PlainProbe::slots)
                            .Field("one", &PlainProbe::one)
                            .Field("aim", &PlainProbe::aim)
                            .Field("size", &PlainProbe::size);
// Records are bound by their own calls because they are not components. These bindings give a path
// the member names it needs after a dot, such as `depth` or `tags`.
const bool innerBound = engine::BindRecord<ProbeInner>("ProbeInner").Field("depth", &ProbeInner::depth);
const bool recordBound = engine::BindRecord<ProbeRecord>("ProbeRecord")
                             .Field("n", &ProbeRecord::n)
                             .Field("tags", &ProbeRecord::tags)
                             .Field("inner", &ProbeRecord::inner);

// Counts the trigger and collision callbacks its object receives.
class ContactProbe final : public engine::Component {
 public:
  // The counters are static, so contacts on the trigger and on the wall add to the same totals. A
  // script can read them without saying which of the two probes it means, and each new game starts
  // them at zero.
  static inline thread_local engine::RunStatic<int> enters{0};
  static inline thread_local engine::RunStatic<int> exits{0};
  static inline thread_local engine::RunStatic<int> touches{0};
  void OnTriggerEnter(platform::physics::Collider&) override { ++*enters; }
  void OnTriggerExit(platform::physics::Collider&) override { ++*exits; }
  void OnCollisionEnter(platform::physics::Collision&) override { ++*touches; }
};
// Binds the counters alone. The callbacks are overrides that the engine calls, so scripts reach
// them through `enter`, `leave` and `touch`.
const bool contactBound = engine::Bind<ContactProbe>("ContactProbe")
                              .Static("enters", [] { return &ContactProbe::enters; })
                              .Static("exits", [] { return &ContactProbe::exits; })
                              .Static("touches", [] { return &ContactProbe::touches; });

// The scripts write these numbers out as digits, so changing a constant means changing the script
// text as well. Scene 77 must stay unregistered, because one test expects it to be missing from
// the build.
constexpr int kProbeScene = 931;
constexpr int kOtherScene = 932;
constexpr int kWorldScene = 933;

// Two probes (the first registers), a panel with two children, a title and a fill bar.
const engine::SceneRegistration probeScene{kProbeScene, "Probe", [] {
                                             using engine::GameObject;
                                             auto& root = GameObject::Create("probe");
                                             auto& probe = root.AddComponent<ScriptProbe>();
                                             // OnClick fetches this component from the probe's own
                                             // object and uses it without a null check.
                                             root.AddComponent<media::AudioSource>();
                                             // The panel is the parent of child, so hiding the
                                             // panel makes child inactive through its parent while
                                             // child's own flag stays on. One test expects exactly
                                             // that explanation in the message.
                                             auto& panel = GameObject::Create("panel", &root.transform());
                                             auto& child = GameObject::Create("child", &panel.transform());
                                             auto& hidden = GameObject::Create("hidden", &root.transform());
                                             // Gives panels one reference to an active object and
                                             // one to an inactive object, and gives `expect count`
                                             // an object it must leave out.
                                             hidden.SetActive(false);
                                             probe.panel = &panel;
                                             probe.panels = {&child, &hidden};
                                             auto& title = GameObject::Create("title", &root.transform());
                                             probe.title = &title.AddComponent<ui::Text>();
                                             probe.title->text = "Mission 1";
                                             auto& bar = GameObject::Create("bar", &root.transform());
                                             // A quarter has an exact binary form, so `== 0.25`
                                             // doesn't depend on a tolerance. The probe refers to
                                             // the GameObject rather than the Image, so `expect
                                             // fill` has to find the image on it.
                                             bar.AddComponent<ui::Image>().fillAmount = 0.25f;
                                             probe.bar = &bar;
                                             probe.click = &media::AudioClip::Get("click");
                                             probe.boom = &media::AudioClip::Get("boom");
                                             // Created after the first probe so that the first one
                                             // registers. It has no panel, title or clips, and
                                             // commands are not meant to reach it.
                                             auto& second =
                                                 GameObject::Create("second").AddComponent<ScriptProbe>();
                                             // A mark that can't be confused with the registered
                                             // probe: one OnAdd gives 1 there and would give 101
                                             // here.
                                             second.count = 100;
                                             // The inactive instance is created before the active
                                             // one, so a search that ignored the active flag would
                                             // meet this one first.
                                             auto& off = GameObject::Create("plainOff");
                                             off.AddComponent<PlainProbe>();
                                             off.SetActive(false);
                                             auto& on = GameObject::Create("plainOn");
                                             on.AddComponent<PlainProbe>();
                                             // Only `open` is set. The tests also ask for
                                             // `closed`, which was never set and reads as false.
                                             on.AddComponent<media::Animator>().SetBool("open", true);
                                             // Records `Wave` as played. The tests then ask for
                                             // `Death` on this object and expect the message to
                                             // list what was played instead.
                                             on.AddComponent<media::Animation>().Play("Wave");
                                           }};
// A scene without a player or probes, used as the target of a scene change and for the message
// about a missing player body.
const engine::SceneRegistration otherScene{kOtherScene, "Other", [] { engine::GameObject::Create("empty"); }};

// A player, two enemies, a trigger volume, a wall, a disabled trigger, an object without a collider
// and a prop.
const engine::SceneRegistration worldScene{
    kWorldScene, "World", [] {
      using engine::GameObject;
      namespace physics = platform::physics;
      auto& player = GameObject::Create("Player");
      player.tag = "Player";
      player.AddComponent<physics::CapsuleCollider>();
      // Kinematic, so gravity and collisions don't move the player, and a contact comes from a
      // script command rather than from the body drifting.
      player.AddComponent<physics::Rigidbody>().isKinematic = true;
      player.AddComponent<platform::fps::PlayerController>();
      player.AddComponent<platform::fps::InputBridge>();
      // The enemies get no collider. That is enough for `kill`, and it gives `enter Trigger1 by
      // Enemy1` a body that has to be refused.
      for (const char* name : {"Enemy1", "Enemy2"})
        GameObject::Create(name).AddComponent<platform::ai::EnemyDamage>();
      auto& trigger = GameObject::Create("Trigger1");
      // The trigger, the wall and the crate are set 20 units out along different directions, apart
      // from each other and from the objects left at their default place. The contact counters
      // then stay at zero until a script asks for a contact.
      trigger.transform().localPosition = {20.0f, 0.0f, 0.0f};
      trigger.AddComponent<physics::BoxCollider>().isTrigger = true;
      trigger.AddComponent<ContactProbe>();
      auto& wall = GameObject::Create("Wall1");
      wall.transform().localPosition = {-20.0f, 0.0f, 0.0f};
      // A solid collider, not a trigger: `touch` accepts it and `enter` refuses it.
      wall.AddComponent<physics::BoxCollider>();
      wall.AddComponent<ContactProbe>();
      auto& ghost = GameObject::Create("Ghost1");
      auto& ghostVolume = ghost.AddComponent<physics::BoxCollider>();
      ghostVolume.isTrigger = true;
      // The volume is a trigger but switched off, so it reaches the enabled check, while Wall1
      // reaches the trigger check. Both give the same message.
      ghostVolume.SetEnabled(false);
      // Has no collider at all, for the refusal that `touch` gives.
      GameObject::Create("Empty1");
      // The name has a space and brackets, so scripts must quote it. `expect count Crate` still
      // counts it, which shows that the clone suffix is ignored when counting.
      auto& crate = GameObject::Create("Crate (Clone)");
      crate.transform().localPosition = {0.0f, 0.0f, 20.0f};
      crate.AddComponent<physics::BoxCollider>();
    }};

// What one run leaves behind: the exit status, the printed lines and transcript in out, and the
// error line in err, which stays empty when the script passes.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Builds a new runner for each script, so no state passes from one case to the next. The name
// given here begins every reported position: a failure on the second line reads `t.gz:2:`. The
// text is taken as it stands and is not unpacked, despite the name's ending.
Result RunScript(const std::string& text, RunOptions options = {}) {
  std::ostringstream out, err;
  ScenarioRunner runner(options, out, err);
  const int status = runner.RunText("t.gz", text);
  return {status, out.str(), err.str()};
}

// Each script holds (0) or fails (1) or cannot run (2) with the message it should give.
struct Case {
  // Several commands joined by newlines, so the line number in an expected message is one more
  // than the count of newlines before the failing command.
  std::string script;
  int status;
  std::string message;  // part of the error line; "" for a pass
};

// Uses EXPECT checks, so one wrong case doesn't hide the ones after it. Each failure prints its
// script, because the failing line in this helper is the same for all the tables.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Result r = RunScript(c.script);
    EXPECT_EQ(r.status, c.status) << c.script << "\n" << r.err;
    // An empty message skips the text check. A case can then state a failing status alone, as the
    // one with the unknown member `nosuch` does.
    if (!c.message.empty()) {
      EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\ngot: " << r.err;
    }
    // A passing script must also leave the error stream empty, so a stray warning fails the case
    // even when the status is 0.
    if (c.status == 0) {
      EXPECT_TRUE(r.err.empty()) << c.script << "\n" << r.err;
    }
  }
}

// Before any scene is loaded the game reports scene -1, and keys that were never set read as 0 or
// as empty text. `expect scene 0` therefore has to fail rather than match the start-up state.
TEST(ScenarioRunner, FreshGameDefaults) {
  RunCases({
      {"expect scene -1\nexpect int cash == 0\nexpect float x == 0\nexpect string s == \"\"", 0, ""},
      {"expect timescale == 1\nexpect events 0", 0, ""},
      {"expect scene 0", 1, "t.gz:1: expected scene 0, got the empty start-up scene"},
      {"expect int cash == 1", 1, "t.gz:1: expected int cash == 1, got 0"},
  });
}

TEST(ScenarioRunner, StoreCommandsAndComparisons) {
  RunCases({
      {"set int cash 200\nexpect int cash == 200\nexpect int cash >= 200\nexpect int cash < 201", 0, ""},
      {"set int cash 200\nexpect int cash != 200", 1, "t.gz:2: expected int cash != 200, got 200"},
      {"set float f 0.1\nexpect float f == 0.10005\nexpect float f <= 0.1\nexpect float f > 0.09", 0, ""},
      {"set float f 0.1\nexpect float f == 0.1002", 1, "expected float f == 0.1002, got 0.1"},
      {"set string s \"a b\"\nexpect string s == \"a b\"\nexpect string s != \"a\"", 0, ""},
      {"set int k 1\nexpect string k == \"\"\nexpect float k == 0", 0, ""},  // another type reads as absent
      {"\n\n# comment\nexpect int cash == 5", 1, "t.gz:4:"},
  });
}

TEST(ScenarioRunner, BadScriptsStopBeforeAnythingRuns) {
  RunCases({
      {"frames 1\nexplode now", 2, "t.gz:2: unknown command explode"},
      {"set int cash 5\nexpect int cash == 6\nbogus", 2, "t.gz:3:"},
      {"press Nobody.OnPlay", 2, "t.gz:1: unknown component Nobody"},
      {"press ScriptProbe.OnFly", 2, "ScriptProbe has no bound member OnFly"},
      {"press ScriptProbe.count", 2, "is a field, not a handler"},
      {"press ScriptProbe.OnAddBy", 2, "takes one int argument"},
      {"press ScriptProbe.OnAddBy \"x\"", 2, "takes one int argument"},
      {"press ScriptProbe.OnAdd 3", 2, "takes no argument"},
      {"expect field ScriptProbe.label == 3", 2, "compare with a quoted text"},
      {"expect field ScriptProbe.flag > true", 2, "compare with == or !="},
      {"expect field ScriptProbe.numbers == 1", 2, "give an index"},
      {"expect field ScriptProbe.count[1] == 1", 2, "is not an array"},
      {"expect field ScriptProbe.panel == 1", 2, "holds ref"},
      {"expect active ScriptProbe.count", 2, "holds int, not ref"},
      {"expect int cash = 5", 2, "expected one of"},
      {"frames -1", 2, "whole number"},
      {"frames 2 3", 2, "unexpected 3"},
      {"wait forever", 2, "must be a number"},
      {"wait nan", 2, "must be a number"},
      {"random next 1", 2, "below 1"},
      {"clock 2026-02-30 10:00:00", 2, "real date"},
      {"set bool x 1", 2, "expected set int|float|string"},
      {"expect string s < \"a\"", 2, "only with == or !="},
      {"scene 77", 2, "t.gz:1: scene 77 is not in the build"},
      {"expect log \"open", 2, "t.gz:1: quoted text is not closed"},
  });
}

TEST(ScenarioRunner, ThePlayerAndTheEnemiesOfALevel) {
  RunCases({
      {"scene 933\nkill 2\nexpect int EnemyKilled == 2\nexpect field EnemyDamage.dead == true", 0, ""},
      {"scene 933\nkill 1\nkill 1\nkill 1", 2, "t.gz:4: kill 1: only 0 live enemies to kill"},
      {"scene 933\nkill 3", 2, "kill 3: only 2 live enemies"},
      {"headshot 3\nheadshot 2\nexpect int HeadShots == 5", 0, ""},
      {"scene 933\nplayer hp 40\nexpect field PlayerController.hitPoints == 40\n"
       "expect field PlayerController.dead == false\nplayer hp 0\nexpect field PlayerController.dead == true",
       0, ""},
      {"player hp 10", 2, "no player in this scene"},
      {"scene 933\nplayer god on\ncall PlayerController.ApplyDamage 30\nexpect field "
       "PlayerController.hitPoints == 100\n"
       "player god off\ncall PlayerController.ApplyDamage 30\nexpect field PlayerController.hitPoints == 70",
       0, ""},
      {"scene 933\ninput Fire down\nframes 1\nexpect field InputBridge.firePressed == true\ninput Fire up\n"
       "frames 1\nexpect field InputBridge.firePressed == false",
       0, ""},
      {"scene 933\ninput \"Select Next Weapon\" down\nframes 1", 0, ""},
      {"scene 933\ninput Jump down\nframes 1\ninput Crouch down\nframes 1", 0, ""},  // the body's buttons
      {"scene 933\ninput Jetpack down", 2, "input: no button \"Jetpack\"; the buttons are \"Fire\""},
      {"input Fire down", 2, "no input bridge in this scene"},
  });
}

// Each contact command must cause one callback, so the counters are compared with exactly 1. Wall1
// fails because its collider is solid and Ghost1 because its trigger is disabled. In scene 932
// neither a player nor Trigger1 exists, and the message names the player, so the body is looked up
// before the target.
TEST(ScenarioRunner, ThePlayersBodyEntersLeavesAndTouches) {
  RunCases({
      {"scene 933\nenter Trigger1\nexpect field ContactProbe.enters == 1\nwait 0.5\nleave Trigger1\n"
       "expect field ContactProbe.exits == 1\ntouch Wall1\nexpect field ContactProbe.touches == 1",
       0, ""},
      {"scene 933\nenter Wall1", 2, "enter: \"Wall1\" has no enabled trigger volume"},
      {"scene 933\nenter Ghost1", 2, "has no enabled trigger volume"},
      {"scene 933\nleave \"No Such\"", 2, "leave: no active object named \"No Such\""},
      {"scene 933\ntouch Empty1", 2, "touch: \"Empty1\" has no enabled collider"},
      {"scene 932\nenter Trigger1", 2, "enter: no player body"},
  });
}

// `by` replaces the player with a named object, which must have an enabled collider of its own. A
// missing name after `by`, or another word in its place, is a fault in the script text. A body
// that doesn't exist or has no collider is found when the command runs. All of these end with
// status 2.
TEST(ScenarioRunner, AnotherBodyEntersAndLeavesByName) {
  RunCases({
      {"scene 933\nenter Trigger1 by \"Crate (Clone)\"\nexpect field ContactProbe.enters == 1\n"
       "leave Trigger1 by \"Crate (Clone)\"\nexpect field ContactProbe.exits == 1",
       0, ""},
      {"scene 933\nenter Trigger1 by Enemy1", 2, "enter: \"Enemy1\" has no enabled collider"},
      {"scene 933\nleave Trigger1 by Nobody", 2, "leave: no active object named \"Nobody\""},
      {"scene 933\nenter Wall1 by \"Crate (Clone)\"", 2, "\"Wall1\" has no enabled trigger volume"},
      {"scene 933\nenter Trigger1 by", 2, "t.gz:2: expected a body name"},
      {"scene 933\nenter Trigger1 with Wall1", 2, "expected by, got with"},
  });
}

// After Enemy2 dies, `EnemyDamage.dead` reads Enemy1, the first one in the scene, which shows that
// the named enemy was hit and not simply the first. `kill 1` then takes the survivor, giving a
// total of 2. A second kill of the same enemy is refused rather than counted again.
TEST(ScenarioRunner, KillByNameKillsThatOneEnemy) {
  RunCases({
      {"scene 933\nkill Enemy2\nexpect int EnemyKilled == 1\nexpect field EnemyDamage.dead == false\n"
       "kill 1\nexpect int EnemyKilled == 2",
       0, ""},
      {"scene 933\nkill Enemy2\nkill 2", 2, "kill 2: only 1 live enemy to kill"},
      {"scene 933\nkill Enemy1\nkill Enemy1", 2, "t.gz:3: kill: \"Enemy1\" is already dead"},
      {"scene 933\nkill Trigger1", 2, "kill: \"Trigger1\" is not an enemy"},
      {"scene 933\nkill \"No One\"", 2, "kill: no active object named \"No One\""},
      {"kill", 2, "the count must be a whole number"},
  });
}

// Values are checked against the member's type: a float accepts 2, while an int refuses 2.5. Index
// 3 is past the end of a three-element vector and stops the script; the vector doesn't grow. A
// write that can't be done gives status 2, whereas an `expect` on a missing instance gives status
// 1. AdConfig can be set with no scene loaded because it doesn't come from one.
TEST(ScenarioRunner, SetFieldWritesTheLiveInstance) {
  RunCases({
      {"scene 931\nset field ScriptProbe.count 5\nset field ScriptProbe.ratio 2\nset field ScriptProbe.flag "
       "true\n"
       "set field ScriptProbe.label \"two words\"\nset field ScriptProbe.numbers[1] 9\nset field "
       "ScriptProbe.runs 3\n"
       "expect field ScriptProbe.count == 5\nexpect field ScriptProbe.ratio == 2\nexpect field "
       "ScriptProbe.flag == true\n"
       "expect field ScriptProbe.label == \"two words\"\nexpect field ScriptProbe.numbers[1] == 9\n"
       "expect field ScriptProbe.runs == 3\nexpect field ScriptProbe.numbers[0] == 1",
       0, ""},
      // before any frame: the scene's objects have what the script set when they first update
      {"set field AdConfig.isLotteryAd true\nexpect field AdConfig.isLotteryAd == true", 0, ""},
      {"scene 931\nset field ScriptProbe.count 2.5", 2,
       "ScriptProbe.count is an int: set it to a whole number"},
      {"scene 931\nset field ScriptProbe.label 3", 2, "set it to a quoted text"},
      {"scene 931\nset field ScriptProbe.numbers 3", 2, "give an index"},
      {"scene 931\nset field ScriptProbe.panel 3", 2, "holds ref"},
      {"scene 931\nset field ScriptProbe.count == 3", 2, "expected a number, true, false or a quoted text"},
      {"scene 931\nset field ScriptProbe.numbers[3] 1", 2,
       "t.gz:2: set field: ScriptProbe.numbers has 3 elements"},
      {"set field ScriptProbe.count 1", 2, "set field: no live ScriptProbe"},
  });
}

// Positions match within 0.01 unless a tolerance follows: 3.009 against 3 passes, 3.02 fails, and
// 3.5 passes with 0.6. The fourth number turns the object about the vertical axis, so 90 makes it
// face along x, and the fifth tilts it, so 30 gives a forward y of 0.5, read back as 50. Moving
// the root to x = 5 carries child along, because neither it nor its parent has an offset.
TEST(ScenarioRunner, PlaceMovesAndTurnsANamedObject) {
  RunCases({
      {"scene 933\nplace Enemy1 1 2 3\nexpect position Enemy1 1 2 3\nexpect position Enemy1 1 2 3.009\n"
       "expect position Enemy1 1 2 3.5 0.6",
       0, ""},
      {"scene 933\nplace Enemy1 1 2 3\nexpect position Enemy1 1 2 3.02", 1,
       "t.gz:3: expected position of \"Enemy1\" 1 2 3.02 (within 0.01), got 1 2 3"},
      {"scene 931\nplace probe 0 0 0 90\npress ScriptProbe.OnReadFacing\nexpect field ScriptProbe.ratio == "
       "1\n"
       "expect field ScriptProbe.count == 0\nplace probe 0 0 0 0 30\npress ScriptProbe.OnReadFacing\n"
       "expect field ScriptProbe.ratio == 0\nexpect field ScriptProbe.count == 50",
       0, ""},
      // a child's world position: the parent's place carries it
      {"scene 931\nplace probe 5 0 0\nexpect position child 5 0 0", 0, ""},
      {"scene 933\nexpect position Trigger1 20 0 0\nexpect position Nobody 0 0 0", 1,
       "t.gz:3: expected position of \"Nobody\" 0 0 0 (within 0.01), got no object of that name"},
      {"scene 933\nplace Nobody 1 2 3", 2, "place: no active object named \"Nobody\""},
      {"scene 933\nplace Enemy1 1 2", 2, "Z must be a number"},
      {"scene 933\nplace Enemy1 1 2 3 4 5 6", 2, "unexpected 6"},
      {"scene 933\nexpect position Enemy1 0 0 0 -1", 2, "the tolerance must be a number from 0"},
  });
}

// `enabled` accepts a component or an object that carries one. Counting matches a name without its
// number or clone suffix, not just any prefix: Enemy finds both enemies, Enem finds none, and
// `plain` doesn't match plainOn. Inactive objects are left out, so hidden counts as 0, but Ghost1
// counts because only its collider is off. The last opened link survives `restart`.
TEST(ScenarioRunner, EnabledCountLinkAndVolumeExpectations) {
  RunCases({
      {"scene 931\nexpect enabled ScriptProbe.title\nexpect enabled ScriptProbe.bar\n"
       "press ScriptProbe.OnDisableTitle\nexpect disabled ScriptProbe.title",
       0, ""},
      {"scene 931\nexpect disabled ScriptProbe.title", 1,
       "expected ScriptProbe.title disabled, got Text on title enabled"},
      {"scene 931\nexpect enabled ScriptProbe.panel", 1, "no bound component on it"},
      {"scene 931\nexpect enabled ScriptProbe.nothing", 1, "refers to no object"},
      {"scene 931\nexpect enabled ScriptProbe.click", 1, "not a component"},
      {"scene 933\nexpect count Enemy == 2\nexpect count Enemy1 == 1\nexpect count Enem == 0\n"
       "expect count Crate == 1\nexpect count Ghost >= 1\nexpect count Player < 2",
       0, ""},
      {"scene 931\nexpect count plain == 0\nexpect count hidden == 0\nexpect count child == 1", 0, ""},
      {"scene 933\nexpect count Enemy > 2", 1, "expected count \"Enemy\" > 2, got 2"},
      {"expect no-link\nscene 931\npress ScriptProbe.OnOpen\nexpect link \"https://example.com/a b\"\n"
       "restart\nexpect link \"https://example.com/a b\"",
       0, ""},
      {"scene 931\npress ScriptProbe.OnOpen\nexpect no-link", 1,
       "expected no link, got \"https://example.com/a b\""},
      {"expect link \"https://x\"", 1, "expected link \"https://x\", got no link"},
      {"expect volume == 1\nscene 931\npress ScriptProbe.OnQuiet\nexpect volume == 0.25\nexpect volume < 1",
       0, ""},
      {"expect volume < 1", 1, "expected volume < 1, got 1"},
  });
}

// A press is followed by one frame, so its effect can be read on the next line. A missing instance
// means status 2 for `press`, since the command can't be carried out, and status 1 for `expect`,
// since the expectation just doesn't hold. An exception from a handler ends the script with status
// 2 and its text in the message.
TEST(ScenarioRunner, PressReachesTheRegisteredInstanceAndRunsOneFrame) {
  RunCases({
      {"scene 931\npress ScriptProbe.OnAdd\nexpect field ScriptProbe.count == 1", 0, ""},
      {"scene 931\npress ScriptProbe.OnAddBy 5\nexpect field ScriptProbe.count == 5", 0, ""},
      {"scene 931\npress ScriptProbe.OnLabel \"two words\"\nexpect field ScriptProbe.label == \"two words\"",
       0, ""},
      {"scene 931\npress ScriptProbe.OnRatio 2\nexpect field ScriptProbe.ratio == 2.0", 0, ""},
      {"scene 931\npress ScriptProbe.OnFlag true\nexpect field ScriptProbe.flag == true", 0, ""},
      {"scene 931\nexpect field ScriptProbe.numbers[2] == 3\nexpect field ScriptProbe.numbers[3] == 3", 1,
       "t.gz:3: expected ScriptProbe.numbers[3] == 3, got ScriptProbe.numbers has 3 elements"},
      {"scene 931\npress PlainProbe.OnHit\nexpect field PlainProbe.hits == 1", 0, ""},
      {"scene 931\nexpect field ScriptProbe.count == 100", 1, "got 0"},
      {"press ScriptProbe.OnAdd", 2, "no live ScriptProbe"},
      {"expect field ScriptProbe.count == 0", 1, "got no live ScriptProbe"},
      {"scene 931\ncall ScriptProbe.waitCount\nexpect field ScriptProbe.count == 0\nwait 1\n"
       "expect field ScriptProbe.count == 1",
       0, ""},
      {"scene 931\npress ScriptProbe.OnThrow", 2, "the game stopped with an error: probe broke"},
  });
}

// An index error names the vector where the path broke, such as `PlainProbe.slots[0].tags`, not
// the whole path. Vector comparison allows tiny differences: 5.00001 matches 5, but 3.001 doesn't
// match 3. For plainOff the message says it has no animation rather than that no such object
// exists, so this lookup also finds inactive objects.
TEST(ScenarioRunner, RecordMembersVectorsAnimatorsAndAnimations) {
  RunCases({
      {"scene 931\nexpect field PlainProbe.slots[1].n == 7\nexpect field PlainProbe.slots[0].n == 0\n"
       "expect field PlainProbe.slots[1].tags[1] == \"b\"\nexpect field PlainProbe.one.inner.depth == 0.5",
       0, ""},
      // Written where the path leads, and nowhere else.
      {"scene 931\nset field PlainProbe.slots[0].n 3\nset field PlainProbe.slots[1].inner.depth 2.5\n"
       "set field PlainProbe.slots[0].tags[0] \"z\"\nexpect field PlainProbe.slots[0].n == 3\n"
       "expect field PlainProbe.slots[1].n == 7\nexpect field PlainProbe.slots[1].inner.depth == 2.5\n"
       "expect field PlainProbe.slots[0].inner.depth == 0.5\nexpect field PlainProbe.slots[0].tags[0] == "
       "\"z\"",
       0, ""},
      {"scene 931\nexpect field PlainProbe.slots[2].n == 0", 1, "got PlainProbe.slots has 2 elements"},
      {"scene 931\nexpect field PlainProbe.slots[0].tags[2] == \"\"", 1,
       "got PlainProbe.slots[0].tags has 2 elements"},
      {"scene 931\nset field PlainProbe.slots[5].n 1", 2, "PlainProbe.slots has 2 elements"},
      {"scene 931\nexpect field PlainProbe.aim == 1 2 3\nexpect field PlainProbe.aim != 1 2 3.001\n"
       "expect field PlainProbe.size == 4 5.00001\nset field PlainProbe.aim -1 0 2.5\n"
       "expect field PlainProbe.aim == -1 0 2.5\nset field PlainProbe.size 0.5 0\nexpect field "
       "PlainProbe.size == 0.5 0",
       0, ""},
      {"scene 931\nexpect field PlainProbe.aim == 1 2 4", 1, "expected PlainProbe.aim == 1 2 4, got 1 2 3"},
      {"scene 931\nprint PlainProbe.slots[1].tags\nprint PlainProbe.aim", 0, ""},
      {"scene 931\nexpect animator plainOn open == true\nexpect animator plainOn closed == false\n"
       "expect animator plainOn open != false",
       0, ""},
      {"scene 931\nexpect animator plainOn open == false", 1,
       "expected animator \"plainOn\" \"open\" == false, got true"},
      {"scene 931\nexpect animator probe open == true", 1, "got no animator on probe"},
      {"scene 931\nexpect animator nowhere open == true", 1, "got no object of that name"},
      {"scene 931\nexpect played plainOn Wave", 0, ""},
      {"scene 931\nexpect played plainOn Death", 1,
       "expected \"plainOn\" to have played \"Death\", got only \"Wave\""},
      {"scene 931\nexpect played plainOff Wave", 1, "got no animation on plainOff"},
  });
}

// Being active takes the parents into account: after the panel is hidden, panels[0] is inactive
// although its own flag is still on, and the message says so. An empty reference fails `active`
// and passes `inactive`. `no-sound` looks back over the clips played since the start or the last
// `sounds clear`, so clearing makes an earlier click count as not played.
TEST(ScenarioRunner, ReferenceExpectations) {
  RunCases({
      // An operation that takes an object is given one of the scene's by name.
      {"scene 931\ncall ScriptProbe.OnAim \"title\"\nexpect field ScriptProbe.label == \"title\"", 0, ""},
      {"scene 931\ncall ScriptProbe.OnAim \"nowhere\"", 2, "no active object named \"nowhere\""},
      {"scene 931\nexpect active ScriptProbe.panel\nexpect active ScriptProbe.panels[0]\n"
       "expect inactive ScriptProbe.panels[1]",
       0, ""},
      {"scene 931\npress ScriptProbe.OnHidePanel\nexpect inactive ScriptProbe.panel\n"
       "expect inactive ScriptProbe.panels[0]",
       0, ""},
      {"scene 931\npress ScriptProbe.OnHidePanel\nexpect active ScriptProbe.panels[0]", 1,
       "got inactive (a parent is inactive)"},
      {"scene 931\nexpect active ScriptProbe.nothing", 1,
       "expected ScriptProbe.nothing active, got no object"},
      // A reference to no object (a destroyed marker) has nothing active there.
      {"scene 931\nexpect inactive ScriptProbe.nothing", 0, ""},
      {"scene 931\nexpect inactive ScriptProbe.nosuch", 2, ""},
      {"scene 931\nexpect text ScriptProbe.title == \"Mission 1\"\nexpect text ScriptProbe.title != \"x\"", 0,
       ""},
      {"scene 931\nexpect text ScriptProbe.title == \"Mission 2\"", 1,
       "expected text ScriptProbe.title == \"Mission 2\", got \"Mission 1\""},
      {"scene 931\nexpect text ScriptProbe.panel == \"\"", 1, "no Text on it"},
      {"scene 931\nexpect fill ScriptProbe.bar == 0.25\nexpect fill ScriptProbe.bar < 0.5", 0, ""},
      {"scene 931\nexpect fill ScriptProbe.bar > 0.5", 1, "expected fill ScriptProbe.bar > 0.5, got 0.25"},
      {"scene 931\npress ScriptProbe.OnClick\nexpect sound ScriptProbe.click\nexpect no-sound "
       "ScriptProbe.boom",
       0, ""},
      {"scene 931\npress ScriptProbe.OnClick\nsounds clear\nexpect sound ScriptProbe.click", 1, "not played"},
      {"scene 931\npress ScriptProbe.OnClick\nexpect no-sound ScriptProbe.click", 1, "played 1 time"},
  });
}

// With FirstTime unset, AdConfig sends an extra `- u8o0mb` event ahead of the first one, as the
// message in the `click_start` failure shows. Cases that expect a total of 1 therefore set
// FirstTime first. The word after an event's name narrows the match by its parameter, so
// `click_start other1` is absent although `click_start` was sent.
TEST(ScenarioRunner, EventsCountEachSenderCallOnce) {
  RunCases({
      {"set int FirstTime 1\nscene 931\npress ScriptProbe.OnSend\nexpect events 1\nexpect event click_start "
       "u8o0mb\n"
       "expect event click_start\nexpect no-event -\nexpect no-event click_start other1",
       0, ""},
      {"set int FirstTime 1\ncall AdConfig.RecordGameLevel \"- u8o0mb\"\nexpect event -\nexpect event - "
       "u8o0mb\nexpect events 1",
       0, ""},
      {"call AdConfig.RecordGameLevel \"show_shop\"\nevents clear\nexpect events 0\nexpect no-event "
       "show_shop",
       0, ""},
      {"scene 931\npress ScriptProbe.OnEngineEvent\nexpect event Level_Start_v42\nexpect events 1", 0, ""},
      {"set int FirstTime 1\ncall AdConfig.RecordGameLevel \"game_end_1 - 2\"\nexpect events 1", 0, ""},
      {"call AdConfig.RecordGameLevel \"show_shop\"\nexpect event click_start", 1,
       "t.gz:2: expected event click_start, got - u8o0mb, show_shop"},
      {"call AdConfig.RecordGameLevel \"show_shop\"\nexpect no-event show_shop", 1, "got it 1 time"},
  });
}

// By default a rewarded video is available, so the log line about a missing one appears only after
// `ads rewarded none`. Ending an ad when none is showing is accepted and sends no event.
TEST(ScenarioRunner, AdsCommandsDriveTheMediationSimulation) {
  RunCases({
      {"ads rewarded none\ncall AdConfig.ShowNetworkRewardAd \"Spin\"\nexpect log \"No rewarded video\"\n"
       "expect field AdConfig.currentType == \"Spin\"\nexpect event rv_show_1",
       0, ""},
      {"call AdConfig.ShowNetworkRewardAd \"Spin\"\nexpect log \"No rewarded video\"", 1, "no such line"},
      {"ads interstitial none\ncall AdConfig.ShowNetworkInterstitialAd \"lottery\"\n"
       "expect field AdConfig.isLotteryAd == true\nexpect int IntNumbers == 1",
       0, ""},
      {"ads payout\nads fail\nads closed\nexpect events 0", 0, ""},
  });
}

// Waits add up, so 0.9 and then 0.1 complete the one-second delay. `step` runs a single frame
// whose game time is capped: `step 1` gives a third of a second and `step 0.1` adds a tenth, about
// 0.43 in all, which is still short of the delay. With the time scale at 0, even a wait of 5
// leaves the routine where it was.
TEST(ScenarioRunner, TimeCommands) {
  RunCases({
      {"scene 931\ncall ScriptProbe.waitCount\nwait 0.9\nexpect field ScriptProbe.count == 0\nwait 0.1\n"
       "expect field ScriptProbe.count == 1",
       0, ""},
      {"scene 931\ncall ScriptProbe.waitCount\nstep 1\nexpect field ScriptProbe.count == 0\nstep 0.1\n"
       "expect field ScriptProbe.count == 0",
       0, ""},  // one frame's game time is capped at 1/3 s
      {"scene 931\npress ScriptProbe.OnFreeze\nexpect timescale == 0\ncall ScriptProbe.waitCount\nwait 5\n"
       "expect field ScriptProbe.count == 0",
       0, ""},
      // the load asked for during a press happens in the frame the press runs
      {"scene 931\npress ScriptProbe.OnGoTo 932\nexpect scene 932", 0, ""},
  });
}

// The clock starts at the scenario default and moves with real time; restart keeps it.
TEST(ScenarioRunner, ClockAndRestartKeepTheirPromises) {
  // LastInt is a float, and near 1.77 billion neighbouring floats are 128 apart. 10:00 UTC is
  // 1767607200, which is stored as 1767607168. Adding 200 seconds gives 1767607400, stored as
  // 1767607424. At +02:00 the same clock time is 1767600000, a multiple of 128, so it is kept
  // exactly. The other cases sort what a restart keeps (the store, the event list and the ad
  // settings) from what it resets (the scene and the run statics).
  RunCases({
      {"call AdConfig.ShowNetworkInterstitialAd \"\"\nexpect float LastInt == 1767607168", 0, ""},
      {"clock 2026-01-05 10:00:00 +02:00\ncall AdConfig.ShowNetworkInterstitialAd \"\"\n"
       "expect float LastInt == 1767600000",
       0, ""},
      // a later clock without an offset keeps the zone: 10:00 at +02:00 again
      {"clock 2026-01-05 09:00:00 +02:00\nclock 2026-01-05 10:00:00\n"
       "call AdConfig.ShowNetworkInterstitialAd \"\"\nexpect float LastInt == 1767600000",
       0, ""},
      {"clock 2026-01-05 10:00:00 +02:00\nclock 2026-01-05 10:00:00 +00:00\n"
       "call AdConfig.ShowNetworkInterstitialAd \"\"\nexpect float LastInt == 1767607168",
       0, ""},
      {"wait 200\ncall AdConfig.ShowNetworkInterstitialAd \"\"\nexpect float LastInt == 1767607424", 0, ""},
      {"wait 200\nrestart\ncall AdConfig.ShowNetworkInterstitialAd \"\"\nexpect float LastInt == 1767607424",
       0, ""},
      {"set int cash 7\nscene 931\npress ScriptProbe.OnRun\nexpect field ScriptProbe.runs == 1\nrestart\n"
       "expect int cash == 7\nexpect scene -1\nexpect field ScriptProbe.runs == 0",
       0, ""},
      {"call AdConfig.RecordGameLevel \"show_shop\"\nrestart\nexpect event show_shop\n"
       "expect log \"Add New Singleton AdConfig\"\nevents clear\nexpect events 0",
       0, ""},
      {"ads rewarded none\nrestart\ncall AdConfig.ShowNetworkRewardAd \"Spin\"\nexpect log \"No rewarded "
       "video\"",
       0, ""},
  });
}

// What the game's generator gives first for a seed, or after a forced draw.
int FirstDraw(std::uint32_t seed, std::optional<double> forced = std::nullopt) {
  // Builds a whole engine just to make one draw. Random::Range is a static call, so an engine with
  // this seed has to exist before it, and that engine is destroyed on return, before a runner
  // starts its own game.
  engine::EngineConfig config;
  config.seed = seed;
  engine::Engine game(std::move(config));
  // The forced value has to be queued before the draw, because it applies to the next one.
  if (forced) game.random().ForceNext(*forced);
  return engine::Random::Range(0, 1'000'000);
}

TEST(ScenarioRunner, SeedAndForcedDraws) {
  // If both seeds gave the same first number, the case that expects seed 7 to differ from seed 1
  // could prove nothing, so the test stops here instead.
  ASSERT_NE(FirstDraw(1), FirstDraw(7));
  // Ends just before the expected number, which each case adds. The comparison works as long as
  // loading scene 931 draws nothing itself, because OnDraw has to make the first draw of the game.
  const std::string draw = "scene 931\npress ScriptProbe.OnDraw\nexpect field ScriptProbe.count == ";
  // A script without a seed must match seed 1, the default. The forced case takes its expected
  // number from an engine seeded with 3 while the script runs with the default seed, so it also
  // shows that a forced draw doesn't depend on the seed.
  RunCases({
      {draw + std::to_string(FirstDraw(1)), 0, ""},
      {"seed 7\n" + draw + std::to_string(FirstDraw(7)), 0, ""},
      {"seed 7\n" + draw + std::to_string(FirstDraw(1)), 1, "expected ScriptProbe.count"},
      {"random next 0.5\n" + draw + std::to_string(FirstDraw(3, 0.5)), 0, ""},
  });
  RunOptions seven;
  // The seed from the options must give the same draw as the `seed 7` command does.
  seven.seed = 7;
  const Result r = RunScript(draw + std::to_string(FirstDraw(7)), seven);
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(ScenarioRunner, PlayerSwitchesAreRunSettingsKeptAcrossScenesAndRestarts) {
  // The probe's fields are copies, and a reloaded scene has a new probe whose flag starts as
  // false. A true value after a scene change or a restart must therefore come from the settings
  // themselves, read again by this press.
  const std::string read = "press ScriptProbe.OnReadSettings\n";
  RunCases({
      {"scene 931\n" + read + "expect field ScriptProbe.flag == false\nexpect field ScriptProbe.count == 0",
       0, ""},
      {"player god on\nplayer notarget on\nscene 931\n" + read +
           "expect field ScriptProbe.flag == true\nexpect field ScriptProbe.count == 1\nscene 932\nscene "
           "931\n" +
           read + "expect field ScriptProbe.flag == true\nrestart\nscene 931\n" + read +
           "expect field ScriptProbe.flag == true\nplayer god off\n" + read +
           "expect field ScriptProbe.flag == false",
       0, ""},
  });
}

TEST(ScenarioRunner, PrintNeverFails) {
  const Result r = RunScript(
      "set int cash 5\nset string name \"Ann\"\nprint cash\nprint name\nprint missing\nprint "
      "ScriptProbe.count\n"
      "scene 931\nprint ScriptProbe.numbers\nprint ScriptProbe.panel\nprint ScriptProbe.nothing\n"
      "print ScriptProbe.m_Instance\nprint ScriptProbe.numbers[7]\nprint Some.key\n"
      "set float date 1767607168\nprint date");
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* line :
       {"t.gz:3: cash = int 5", "t.gz:4: name = string \"Ann\"", "t.gz:5: missing = absent",
        "t.gz:6: ScriptProbe.count = no live ScriptProbe", "t.gz:8: ScriptProbe.numbers = [1, 2, 3]",
        "t.gz:9: ScriptProbe.panel = panel", "t.gz:10: ScriptProbe.nothing = none",
        "t.gz:11: ScriptProbe.m_Instance = ScriptProbe on probe",
        "t.gz:12: ScriptProbe.numbers[7] = ScriptProbe.numbers has 3 elements", "t.gz:13: Some.key = absent",
        "t.gz:15: date = float 1767607168"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

// The verbose option echoes each command with its line number, followed by what it caused: the
// loaded scene, log lines, events and the result of an expectation. The closing line counts the
// expectations that held.
TEST(ScenarioRunner, VerboseOutputIsATranscript) {
  RunOptions options;
  options.verbose = true;
  const Result r = RunScript(
      "scene 931\npress ScriptProbe.OnTalk\npress ScriptProbe.OnSend\nexpect int cash == 0", options);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* part : {"== t.gz", "   1  scene 931", "scene  931 Probe", "   2  press ScriptProbe.OnTalk",
                           "log    the probe says hello", "event  click_start u8o0mb",
                           "   4  expect int cash == 0", "ok: 0", "t.gz: passed, 1 expectation held"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  EXPECT_LT(r.out.find("the probe says hello"), r.out.find("   4  press ScriptProbe.OnSend"));
}

TEST(ScenarioRunner, AFrameLimitStopsRunawayScripts) {
  RunOptions options;
  options.frameLimit = 100;
  const Result r = RunScript("frames 50\nwait 1000000", options);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("t.gz:2: the script runs longer than its limit of 100 frames"), std::string::npos)
      << r.err;
}

TEST(ScenarioRunner, FilesThatCannotBeReadAreBadScripts) {
  std::ostringstream out, err;
  // One runner and one pair of streams serve all three files here, so the streams are emptied
  // between runs before their text is searched.
  ScenarioRunner runner({}, out, err);
  EXPECT_EQ(runner.RunFile("/nonexistent/dir/x.gz"), 2);
  const std::string missing = err.str();
  EXPECT_EQ(missing.rfind("/nonexistent/dir/x.gz:1: cannot open the file", 0), 0u) << missing;
  EXPECT_EQ(std::count(missing.begin(), missing.end(), '\n'), 1);

  // The process number keeps two test runs on the same machine from sharing a folder and deleting
  // each other's files.
  const auto folder =
      std::filesystem::temp_directory_path() / ("gz-runner-test-folder-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  err.str("");
  EXPECT_EQ(runner.RunFile(folder), 2);
  EXPECT_NE(err.str().find(":1: cannot run a folder"), std::string::npos);

  const auto file = folder / "ok.gz";
  // Lines end in CR LF, so the reader has to drop the CR; otherwise the last word would be `1`
  // plus a control character and not a number. The unnamed stream closes at the end of this
  // statement, which puts the text in the file before the runner opens it. The content is plain
  // although the name ends in .gz, so a file isn't required to be compressed.
  std::ofstream(file) << "set int a 1\r\nexpect int a == 1\r\n";
  out.str("");
  EXPECT_EQ(runner.RunFile(file), 0) << err.str();
  EXPECT_NE(out.str().find("ok.gz: passed, 1 expectation held"), std::string::npos);
  std::filesystem::remove_all(folder);
}

// Gzip data as a recording saved as .gz holds it.
std::string Gzip(std::string_view text) {
  // Zeroed because zlib reads the allocator fields during setup, and null there selects its own
  // allocator.
  z_stream z{};
  // Adding 16 to the window bits asks for a gzip header and trailer instead of zlib's own wrapper.
  EXPECT_EQ(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // The bound is the largest size the result can take, so a single deflate call can finish without
  // a loop. It has to be asked for after the setup, since it depends on the chosen settings.
  std::string out(deflateBound(&z, text.size()), '\0');
  // zlib's input pointer isn't const by default, hence the cast; deflate only reads from it.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  // Cuts the buffer from the bound to the bytes really written. Without this the data would end in
  // zero bytes that are not part of the gzip stream.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// A read that fails is not the file's end, and a file without an end is not read to it: each is
// one line and exit 2, nothing run. A pipe is read as a file is, plain or gzip.
TEST(ScenarioRunner, ReadErrorsAndEndlessFilesAreRefusedAndPipesAreRead) {
  const struct {
    const char* file;
    const char* says;
  } refused[] = {
      {"/proc/self/mem", "cannot read the file: Input/output error"},  // nothing is mapped at its start
      {"/dev/zero", "the file is larger than 64 MiB, more than a script may be"},
  };
  for (const auto& c : refused) {
    std::ostringstream out, err;
    ScenarioRunner runner({}, out, err);
    EXPECT_EQ(runner.RunFile(c.file), 2) << c.file;
    // Compares the whole error text, so a second line or any extra words would fail as well.
    EXPECT_EQ(err.str(), fmt::format("{}:1: {}\n", c.file, c.says));
    EXPECT_EQ(out.str(), "");
  }
  const std::string script = "set int a 1\nexpect int a == 1\n";
  // Plain text, one gzip stream, and two gzip streams joined together. Joined streams are valid
  // gzip and unpack to the joined text, so the third script has one more expectation than the
  // others.
  for (const std::string& bytes : {script, Gzip(script), Gzip(script) + Gzip("expect int a == 1\n")}) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The data is written before anyone reads the pipe. That works because a few dozen bytes fit
    // in the pipe's buffer; a much larger script would block here for good. The write end is
    // closed next, since the reader would otherwise wait for more data and never see the end.
    ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(ends[1]);
    std::ostringstream out, err;
    ScenarioRunner runner({}, out, err);
    // This path opens the pipe's read end by its descriptor number, so RunFile can be given a pipe
    // where it expects a file name.
    const std::string file = fmt::format("/dev/fd/{}", ends[0]);
    EXPECT_EQ(runner.RunFile(file), 0) << err.str();
    EXPECT_NE(out.str().find("passed"), std::string::npos) << out.str();
    ::close(ends[0]);
  }
  // Gzip that unpacks to more than a script may be is refused too.
  {
    const auto bomb =
        std::filesystem::temp_directory_path() / fmt::format("gz-runner-bomb-{}.gz", ::getpid());
    // One byte over the limit once unpacked, while the file itself is far smaller, so a check on
    // the file's size would not notice it. The content is all blank lines, which leaves the size
    // as the only reason to refuse it.
    std::ofstream(bomb, std::ios::binary) << Gzip(std::string(kLargestScript + 1, '\n'));
    std::ostringstream out, err;
    ScenarioRunner runner({}, out, err);
    EXPECT_EQ(runner.RunFile(bomb), 2);
    EXPECT_NE(err.str().find("larger than 64 MiB once uncompressed"), std::string::npos) << err.str();
    std::filesystem::remove(bomb);
  }
}

// Error lines quote a script's words cut short and escaped: a 10 MB word gives a short line, and
// control bytes reach the terminal only as text.
TEST(ScenarioRunner, ErrorLinesCutLongWordsAndEscapeControlBytes) {
  // Made of digits, so it looks like a number but is far too large to be one. It has no space, so
  // it stays a single word of ten million characters.
  const std::string huge(10'000'000, '7');
  // Half a million characters with spaces between the words. Inside quotes this is still one
  // argument, so the cut has to work on quoted text as well as on single words.
  std::string spaced;
  for (int i = 0; i < 100'000; ++i) spaced += "word ";
  // Texts that end in a newline must come at the very end of the error line. The `wait` script
  // gives its length of 9, because a string built from the literal alone would stop at the zero
  // byte. The `fly` script is split into two literals because `\x9b31` would be read as one longer
  // hex escape.
  const struct {
    std::string script;
    std::string shows;
  } cases[] = {
      {"frames " + huge, "got " + std::string(kLongestWord, '7') + "...\n"},
      {"frames 1 " + huge, "unexpected " + std::string(kLongestWord, '7') + "... after the command\n"},
      {"press ScriptProbe.OnAddBy \"" + spaced + "\"", "takes one int argument, got word word"},
      {"frames 1 \"" + spaced + "\"", "unexpected word word"},
      {"press \x1b[2J\x1b[H.OnPlay", "unknown component \\x1b[2J\\x1b[H\n"},
      {std::string("wait 1\0x\x7f", 9), "got 1\\x00x\\x7f\n"},
      {"fly\xc2\x9b"
       "31m\x9b",
       "unknown command fly\\xc2\\x9b31m\\x9b\n"},       // C1 controls, as UTF-8 or not
      {"fly\xc3\xa9", "unknown command fly\xc3\xa9\n"},  // é is shown as it is
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    ScenarioRunner runner({}, out, err);
    EXPECT_EQ(runner.RunText("t.gz", c.script), 2);
    const std::string line = err.str();
    EXPECT_NE(line.find(c.shows), std::string::npos) << line.substr(0, 600);
    // The reason has its own upper limit, and the extra 100 leaves room for the file name, the
    // line number and similar additions. A ten-million-character word must not make the line grow
    // with it.
    EXPECT_LT(line.size(), kLongestReason + 100);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    // The last character is left out because it is the newline that ends the line. The cast
    // matters where char is signed: the bytes of é would be negative there and would count as
    // control characters.
    EXPECT_EQ(std::count_if(line.begin(), line.end() - 1,
                            [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; }),
              0)
        << line.substr(0, 600);
  }
}

// Both scripts go through the same runner. The first leaves cash at 5 and runs at 1, and the
// second must see neither. This is stricter than `restart` within a script, which keeps the store.
TEST(ScenarioRunner, EachFileRunsInAFreshGame) {
  std::ostringstream out, err;
  ScenarioRunner runner({}, out, err);
  EXPECT_EQ(runner.RunText("a.gz", "set int cash 5\nscene 931\npress ScriptProbe.OnRun"), 0) << err.str();
  EXPECT_EQ(runner.RunText("b.gz",
                           "expect int cash == 0\nexpect events 0\nexpect scene -1\n"
                           "expect field ScriptProbe.runs == 0"),
            0)
      << err.str();
}

}  // namespace
}  // namespace gz::app::script
