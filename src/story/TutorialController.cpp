#include "story/TutorialController.h"

#include <vector>

#include "progress/PrefKeys.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"

namespace gz {
namespace {
namespace engine = platform::engine;
using platform::fps::PlayerAction;
using T = TutorialController;
using Member = engine::Ref<engine::GameObject> TutorialController::*;

constexpr int kTutorialLevels = 5;

void Show(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* g = object.Get()) g->SetActive(value);
}

// What a level's lesson starts with. Controls no row names keep the state the scene gave them.
struct SetUpRow {
  std::vector<Member> shown;
  std::vector<Member> hidden;
  std::vector<Member> overlays;
  std::vector<engine::RunStatic<bool>* (*)()> raised;  // the flags are per thread: reached by accessor
};

const std::vector<SetUpRow>& SetUpRows() {
  static const std::vector<SetUpRow> rows = {
      // Level 1: aim at an enemy, then zoom, then fire.
      {{},
       {&T::joystick, &T::aim, &T::fire, &T::nextWeapon, &T::gernade, &T::health, &T::miniMap, &T::autoButton},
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
  static const SetUpRow row{
      {&T::joystick, &T::aim, &T::nextWeapon, &T::gernade, &T::health, &T::bulletCount, &T::reload, &T::autoButton},
      {},
      {},
      {}};
  return row;
}

struct ActionFlags {
  engine::RunStatic<bool>& get;
  engine::RunStatic<bool>& detected;
};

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
      break;
  }
  return {T::getGernade, T::gernadeDetected};
}
}  // namespace

void TutorialController::Start() {
  levelNumber = engine::PlayerPrefs::GetInt(keys::kLevelCount);
  StartCoroutine("waitSetUp", waitSetUp());
}

engine::Routine TutorialController::waitSetUp() {
  co_await engine::WaitForSeconds{kSetUpDelay};
  SetUp();
}

void TutorialController::SetUp() {
  const bool pending = levelNumber >= 1 && levelNumber <= kTutorialLevels &&
                       engine::PlayerPrefs::GetInt(keys::TutorialKey(levelNumber)) == 0;
  const SetUpRow& row = pending ? SetUpRows()[static_cast<std::size_t>(levelNumber - 1)] : FullHud();
  for (Member m : row.shown) Show(this->*m, true);
  for (Member m : row.hidden) Show(this->*m, false);
  for (Member m : row.overlays) Show(this->*m, true);
  for (auto flag : row.raised) *flag() = true;
}

void TutorialController::LateUpdate() {
  // 1. Level 1: an enemy in the sight.
  if (enemyDetected && levelNumber == 1) {
    enemyDetected = false;
    getEnemy = false;
    Show(trackpad, false);
    Show(aimTuto, false);
    Show(target, true);
    StartCoroutine("waitTrackpad", waitTrackpad());
    StartCoroutine("waitAimDown", waitAimDown());
  }
  // 2. Level 1: zoomed.
  if (aimDetected && levelNumber == 1) {
    getAimDown = false;
    aimDetected = false;
    Show(aimdown, false);
    Show(fire, true);
    Show(fireTuto, true);
  }
  // 3. Level 1: fired.
  if (fireDetected && levelNumber == 1) {
    getFire = false;
    fireDetected = false;
    Show(fireTuto, false);
  }
  // 4. Level 2: moved.
  if (moveDetected && levelNumber == 2) {
    getmove = false;
    moveDetected = false;
    Show(joyTuto, false);
    Show(miniTuto, true);
    Show(miniMap, true);
    StartCoroutine("waitMiniTuto", waitMiniTuto());
  }
  // 5. Level 3: auto-fire switched on.
  if (autoDetected && levelNumber == 3) {
    autoDetected = false;
    getAuto = false;
    Show(autoFireTuto, false);
    getEnemy = true;
    Show(autoAimTuto, true);
  }
  // 6. Level 3: an enemy in the sight.
  if (enemyDetected && levelNumber == 3) {
    enemyDetected = false;
    getEnemy = false;
    Show(autoAimTuto, false);
    Show(miniTuto, true);
    StartCoroutine("waitMiniTuto", waitMiniTuto());
  }
  // 7. Level 4: switched weapons.
  if (shiftDetected && levelNumber == 4) {
    shiftDetected = false;
    getShift = false;
    Show(weaponShiftTuto, false);
  }
  // 8. Level 5: an enemy in the sight.
  if (enemyDetected && levelNumber == 5) {
    enemyDetected = false;
    getEnemy = false;
    Show(trackpad, false);
    Show(aimTuto, false);
    getGernade = true;
    Show(gernadeAim, false);
    Show(gernadeTuto, true);
    StartCoroutine("waitTrackpad", waitTrackpad());
  }
  // 9. Level 5: a grenade thrown.
  if (gernadeDetected && levelNumber == 5) {
    gernadeDetected = false;
    getGernade = false;
    Show(gernadeTuto, false);
  }
}

engine::Routine TutorialController::waitTrackpad() {
  co_await engine::WaitForSeconds{kTrackpadHidden};
  Show(trackpad, true);
}

engine::Routine TutorialController::waitAimDown() {
  co_await engine::WaitForSeconds{kZoomHintDelay};
  Show(target, false);
  Show(aim, true);
  Show(aimdown, true);
  getAimDown = true;
}

engine::Routine TutorialController::waitMiniTuto() {
  co_await engine::WaitForSeconds{kMiniMapHint};
  Show(miniTuto, false);
}

bool TutorialController::Awaits(PlayerAction action) const {
  return FlagsOf(action).get;
}

void TutorialController::Report(PlayerAction action) {
  const ActionFlags flags = FlagsOf(action);
  if (flags.get) flags.detected = true;
}

bool TutorialController::Reported(PlayerAction action) const {
  return FlagsOf(action).detected;
}

namespace {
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
  constexpr std::pair<const char*, Member> kObjects[] = {
      {"trackpad", &T::trackpad},       {"joystick", &T::joystick},
      {"aim", &T::aim},                 {"fire", &T::fire},
      {"nextWeapon", &T::nextWeapon},   {"reload", &T::reload},
      {"gernade", &T::gernade},         {"health", &T::health},
      {"bulletCount", &T::bulletCount}, {"miniMap", &T::miniMap},
      {"autoButton", &T::autoButton},   {"tutoCanvas", &T::tutoCanvas},
      {"aimTuto", &T::aimTuto},         {"target", &T::target},
      {"aimdown", &T::aimdown},         {"fireTuto", &T::fireTuto},
      {"joyTuto", &T::joyTuto},         {"autoFireTuto", &T::autoFireTuto},
      {"miniTuto", &T::miniTuto},       {"autoAimTuto", &T::autoAimTuto},
      {"weaponShiftTuto", &T::weaponShiftTuto}, {"gernadeTuto", &T::gernadeTuto},
      {"gernadeAim", &T::gernadeAim},   {"autoOff", &T::autoOff},
      {"autoOn", &T::autoOn},           {"enemy1", &T::enemy1},
      {"enemy2", &T::enemy2}};
  for (const auto& [name, member] : kObjects) b.Field(name, member);
  return true;
}();
}  // namespace

}  // namespace gz
