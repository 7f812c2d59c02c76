/*
 * Plays the level lessons from two tables: SetUpRows holds what a level shows and hides at its
 * start, LessonRules what follows once an action has been detected. Start reads the level number
 * and, after a delay, SetUp applies one row and raises the first awaited flags. From then on
 * Report turns an awaited action into a detected flag, and LateUpdate takes that flag, swaps
 * overlays, may await the next action and starts the timed routines. The flags are static, so they
 * outlive a controller and carry the state between these methods.
 */
#include "story/TutorialController.h"

#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Widgets.h"
#include "progress/PrefKeys.h"

namespace gz {
namespace {
namespace engine = platform::engine;
using platform::fps::PlayerAction;
using T = TutorialController;
using Member = engine::Ref<engine::GameObject> TutorialController::*;
using FlagOf = engine::RunStatic<bool>* (*)();  // the flags are per thread: reached by accessor

// Has to equal the number of rows in SetUpRows, since SetUp indexes that table with any level up
// to this one.
constexpr int kTutorialLevels = 5;

using platform::ui::Show;

// What a level's lesson starts with. Controls no row names keep the state the scene gave them.
struct SetUpRow {
  // SetUp applies shown, then hidden, then overlays, so an object named in two lists would end in
  // the state of the later one.
  std::vector<Member> shown;
  std::vector<Member> hidden;
  std::vector<Member> overlays;
  // Set to true last: the actions the lesson waits for from its first moment.
  std::vector<FlagOf> raised;
};

// Row n - 1 belongs to level n, so the order of the rows matters. Level 3 raises no flag here
// because its first rule looks at autoDetected alone and does not need getAuto to be up.
const std::vector<SetUpRow>& SetUpRows() {
  static const std::vector<SetUpRow> rows = {
      // Level 1: aim at an enemy, then zoom, then fire.
      {{},
       {&T::joystick, &T::aim, &T::fire, &T::nextWeapon, &T::gernade, &T::health, &T::miniMap,
        &T::autoButton},
       {&T::tutoCanvas, &T::aimTuto},
       {[] { return &T::getEnemy; }, [] { return &T::getFire; }}},
      // Level 2: move.
      {{&T::joystick, &T::aim},
       {&T::nextWeapon, &T::gernade, &T::health, &T::autoButton},
       {&T::tutoCanvas, &T::joyTuto},
       {[] { return &T::getmove; }}},
      // Level 3: auto-fire, then auto-aim at an enemy.
      {{&T::joystick, &T::aim, &T::autoButton},
       {&T::nextWeapon, &T::gernade, &T::health},
       {&T::tutoCanvas, &T::autoFireTuto},
       {}},
      // Level 4: switch weapons.
      {{&T::joystick, &T::aim, &T::nextWeapon, &T::autoButton},
       {&T::gernade, &T::health},
       {&T::tutoCanvas, &T::weaponShiftTuto},
       {[] { return &T::getShift; }}},
      // Level 5: aim at an enemy, then throw a grenade.
      {{&T::joystick, &T::aim, &T::nextWeapon, &T::autoButton, &T::gernade},
       {&T::health},
       {&T::tutoCanvas, &T::gernadeAim},
       {[] { return &T::getEnemy; }}},
  };
  return rows;
}

// Any level without a pending lesson.
const SetUpRow& FullHud() {
  // Names neither trackpad, fire nor miniMap, so those three stay as the scene set them. It hides
  // nothing and awaits nothing.
  static const SetUpRow row{{&T::joystick, &T::aim, &T::nextWeapon, &T::gernade, &T::health, &T::bulletCount,
                             &T::reload, &T::autoButton},
                            {},
                            {},
                            {}};
  return row;
}

// A lesson's steps: on the level, once the player has done what `seen` reports, the step stops
// awaiting it, changes the overlays and may await the next action. Steps run in order each frame.
struct Wait {
  // The name the coroutine is started under; it matches the Operation name bound at the end for
  // the same routine.
  const char* name;
  engine::Routine (TutorialController::*routine)();
};
struct LessonRule {
  // Compared with levelNumber, so rules of other levels leave their flags untouched.
  int level;
  // The "detected" flag that triggers the rule. LateUpdate lowers it together with `awaited`, so
  // one report fires the rule once.
  FlagOf seen;
  FlagOf awaited;
  std::vector<Member> hidden;
  std::vector<Member> shown;
  // Flags to raise once the overlays have changed, which is how one step of a lesson opens the
  // next.
  std::vector<FlagOf> raised;
  std::vector<Wait> waits;
};

// Level 1 as an example: an enemy in the sight hides the trackpad and the aim hint and shows the
// target; 1.5 s later waitAimDown swaps the target for the zoom hint and awaits the zoom; the zoom
// brings up the fire button with its hint, and a shot removes that hint. Rules for one level stand
// in the order of their steps, because LateUpdate walks the table from top to bottom.
const std::vector<LessonRule>& LessonRules() {
  static const std::vector<LessonRule> rules = {
      // Level 1: an enemy in the sight.
      {1,
       [] { return &T::enemyDetected; },
       [] { return &T::getEnemy; },
       {&T::trackpad, &T::aimTuto},
       {&T::target},
       {},
       {{"waitTrackpad", &T::waitTrackpad}, {"waitAimDown", &T::waitAimDown}}},
      // Level 1: zoomed.
      {1,
       [] { return &T::aimDetected; },
       [] { return &T::getAimDown; },
       {&T::aimdown},
       {&T::fire, &T::fireTuto},
       {},
       {}},
      // Level 1: fired.
      {1, [] { return &T::fireDetected; }, [] { return &T::getFire; }, {&T::fireTuto}, {}, {}, {}},
      // Level 2: moved.
      {2,
       [] { return &T::moveDetected; },
       [] { return &T::getmove; },
       {&T::joyTuto},
       {&T::miniTuto, &T::miniMap},
       {},
       {{"waitMiniTuto", &T::waitMiniTuto}}},
      // Level 3: auto-fire switched on; now auto-aim at an enemy.
      {3,
       [] { return &T::autoDetected; },
       [] { return &T::getAuto; },
       {&T::autoFireTuto},
       {&T::autoAimTuto},
       {[] { return &T::getEnemy; }},
       {}},
      // Level 3: an enemy in the sight.
      {3,
       [] { return &T::enemyDetected; },
       [] { return &T::getEnemy; },
       {&T::autoAimTuto},
       {&T::miniTuto},
       {},
       {{"waitMiniTuto", &T::waitMiniTuto}}},
      // Level 4: switched weapons.
      {4, [] { return &T::shiftDetected; }, [] { return &T::getShift; }, {&T::weaponShiftTuto}, {}, {}, {}},
      // Level 5: an enemy in the sight; now throw a grenade.
      {5,
       [] { return &T::enemyDetected; },
       [] { return &T::getEnemy; },
       {&T::trackpad, &T::aimTuto, &T::gernadeAim},
       {&T::gernadeTuto},
       {[] { return &T::getGernade; }},
       {{"waitTrackpad", &T::waitTrackpad}}},
      // Level 5: a grenade thrown.
      {5, [] { return &T::gernadeDetected; }, [] { return &T::getGernade; }, {&T::gernadeTuto}, {}, {}, {}},
  };
  return rules;
}

// Holds references to the calling thread's own flags, so a write through it changes the
// controller's static state. Do not pass it to another thread.
struct ActionFlags {
  engine::RunStatic<bool>& get;
  engine::RunStatic<bool>& detected;
};

// Pairs an action with its awaited and its detected flag, so Awaits, Report and Reported cannot
// disagree about them. Auto-fire has no entry: autoDetected is not set through Report.
ActionFlags FlagsOf(PlayerAction action) {
  switch (action) {
    case PlayerAction::AimAtEnemy:
      return {T::getEnemy, T::enemyDetected};
    case PlayerAction::Zoom:
      return {T::getAimDown, T::aimDetected};
    case PlayerAction::Fire:
      return {T::getFire, T::fireDetected};
    case PlayerAction::Move:
      return {T::getmove, T::moveDetected};
    case PlayerAction::NextWeapon:
      return {T::getShift, T::shiftDetected};
    case PlayerAction::ThrowGrenade:
      // Leaves the switch for the return below it, which also gives a value outside the listed
      // actions a result.
      break;
  }
  return {T::getGernade, T::gernadeDetected};
}
}  // namespace

void TutorialController::Start() {
  // Known before the delay runs out, so LateUpdate already matches rules by level while SetUp is
  // still pending.
  levelNumber = engine::PlayerPrefs::GetInt(keys::kLevelCount);
  StartCoroutine("waitSetUp", waitSetUp());
}

// Holds back the first HUD change by kSetUpDelay, half a second after Start.
engine::Routine TutorialController::waitSetUp() {
  co_await engine::WaitForSeconds{kSetUpDelay};
  SetUp();
}

// Chooses one row and applies it. Level 3 with a stored 0 takes the row at index 2; level 3 with a
// stored -1, level 0 and level 6 all take FullHud.
void TutorialController::SetUp() {
  // The range is tested first: it guards the table index below and keeps the key from being read
  // for a level without a lesson.
  const bool pending = levelNumber >= 1 && levelNumber <= kTutorialLevels &&
                       engine::PlayerPrefs::GetInt(keys::TutorialKey(levelNumber)) == 0;
  const SetUpRow& row = pending ? SetUpRows()[static_cast<std::size_t>(levelNumber - 1)] : FullHud();
  for (Member m : row.shown) Show(this->*m, true);
  for (Member m : row.hidden) Show(this->*m, false);
  for (Member m : row.overlays) Show(this->*m, true);
  // The accessor gives the address of this thread's flag; the assignment goes through it.
  for (auto flag : row.raised) *flag() = true;
}

// Walks the whole table without stopping at a match, so two rules of a level can fire in one frame
// if both flags are up. A flag raised by an earlier rule is already visible to the later ones.
void TutorialController::LateUpdate() {
  for (const LessonRule& rule : LessonRules()) {
    if (rule.level != levelNumber || !*rule.seen()) continue;
    *rule.seen() = false;
    *rule.awaited() = false;
    // Hiding comes before showing, so an object named in both lists would end up visible.
    for (Member m : rule.hidden) Show(this->*m, false);
    for (Member m : rule.shown) Show(this->*m, true);
    for (FlagOf flag : rule.raised) *flag() = true;
    // The member pointer is called on this controller, and the routine it returns runs under its
    // own name beside the others. Level 1's first rule starts two this way.
    for (const Wait& wait : rule.waits) StartCoroutine(wait.name, (this->*wait.routine)());
  }
}

// Started by the rules that hide the trackpad, on levels 1 and 5; gives it back after 3 s.
engine::Routine TutorialController::waitTrackpad() {
  co_await engine::WaitForSeconds{kTrackpadHidden};
  Show(trackpad, true);
}

// Second half of level 1's first step. It ends 1.5 s before waitTrackpad, as both start in the
// same frame and wait 1.5 s and 3 s.
engine::Routine TutorialController::waitAimDown() {
  co_await engine::WaitForSeconds{kZoomHintDelay};
  Show(target, false);
  // Level 1's set-up row hid this control; the player needs it from here on to zoom.
  Show(aim, true);
  Show(aimdown, true);
  // Raised with the hint rather than at set-up, so a zoom made before this moment is dropped by
  // Report.
  getAimDown = true;
}

// Takes away the hint after 4 s. On level 2 the mini-map shown together with it stays.
engine::Routine TutorialController::waitMiniTuto() {
  co_await engine::WaitForSeconds{kMiniMapHint};
  Show(miniTuto, false);
}

// Lets a caller ask before doing the work of detecting an action; it changes nothing.
bool TutorialController::Awaits(PlayerAction action) const {
  return FlagsOf(action).get;
}

// An action nobody awaits is dropped, not remembered for later. Repeated reports before the next
// LateUpdate merge into one, because the flag is merely set again.
void TutorialController::Report(PlayerAction action) {
  const ActionFlags flags = FlagsOf(action);
  if (flags.get) flags.detected = true;
}

// True from an accepted report until LateUpdate takes it for a rule of the current level.
bool TutorialController::Reported(PlayerAction action) const {
  return FlagsOf(action).detected;
}

namespace {
// Runs during static initialisation. The flags are bound through accessors rather than addresses,
// because a thread-local has a different address on each thread.
const bool bound = [] {
  auto b = engine::Bind<TutorialController>("TutorialController");
  b.Field("levelNumber", &T::levelNumber)
      .Static("getEnemy", [] { return &T::getEnemy; })
      .Static("getAimDown", [] { return &T::getAimDown; })
      .Static("getmove", [] { return &T::getmove; })
      .Static("getAuto", [] { return &T::getAuto; })
      .Static("getShift", [] { return &T::getShift; })
      .Static("getGernade", [] { return &T::getGernade; })
      .Static("getFire", [] { return &T::getFire; })
      .Static("enemyDetected", [] { return &T::enemyDetected; })
      .Static("aimDetected", [] { return &T::aimDetected; })
      .Static("moveDetected", [] { return &T::moveDetected; })
      .Static("autoDetected", [] { return &T::autoDetected; })
      .Static("shiftDetected", [] { return &T::shiftDetected; })
      .Static("gernadeDetected", [] { return &T::gernadeDetected; })
      .Static("fireDetected", [] { return &T::fireDetected; })
      .Operation("waitSetUp", &T::waitSetUp)
      .Operation("waitTrackpad", &T::waitTrackpad)
      .Operation("waitAimDown", &T::waitAimDown)
      .Operation("waitMiniTuto", &T::waitMiniTuto);
  // The references share one member type, so a table and a loop can bind them. A new one in the
  // class needs a row here to be found by name.
  constexpr std::pair<const char*, Member> kObjects[] = {{"trackpad", &T::trackpad},
                                                         {"joystick", &T::joystick},
                                                         {"aim", &T::aim},
                                                         {"fire", &T::fire},
                                                         {"nextWeapon", &T::nextWeapon},
                                                         {"reload", &T::reload},
                                                         {"gernade", &T::gernade},
                                                         {"health", &T::health},
                                                         {"bulletCount", &T::bulletCount},
                                                         {"miniMap", &T::miniMap},
                                                         {"autoButton", &T::autoButton},
                                                         {"tutoCanvas", &T::tutoCanvas},
                                                         {"aimTuto", &T::aimTuto},
                                                         {"target", &T::target},
                                                         {"aimdown", &T::aimdown},
                                                         {"fireTuto", &T::fireTuto},
                                                         {"joyTuto", &T::joyTuto},
                                                         {"autoFireTuto", &T::autoFireTuto},
                                                         {"miniTuto", &T::miniTuto},
                                                         {"autoAimTuto", &T::autoAimTuto},
                                                         {"weaponShiftTuto", &T::weaponShiftTuto},
                                                         {"gernadeTuto", &T::gernadeTuto},
                                                         {"gernadeAim", &T::gernadeAim},
                                                         {"autoOff", &T::autoOff},
                                                         {"autoOn", &T::autoOn},
                                                         {"enemy1", &T::enemy1},
                                                         {"enemy2", &T::enemy2}};
  for (const auto& [name, member] : kObjects) b.Field(name, member);
  return true;
}();
}  // namespace

}  // namespace gz
