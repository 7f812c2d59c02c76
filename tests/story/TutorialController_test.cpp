/*
 * Runs the level tutorials through a table of the controller's object references, which serves
 * both to build a scene and to read back what is shown. The first fixture stores the level and its
 * done value, builds the scene and steps one frame; its test checks the display and raised flags
 * before and after the delayed set-up. The lesson tests then feed player actions through Report
 * and step frames, because a frame is what turns an accepted report into the next hint. The get
 * and detected flags are static and outlive a destroyed tutorial, so tests either lower them first
 * or use that carry-over on purpose.
 */
#include "story/TutorialController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::GameObject;
using engine::PlayerPrefs;
using platform::fps::PlayerAction;
using T = TutorialController;
using Member = engine::Ref<GameObject> TutorialController::*;

struct Named {
  const char* name;
  Member member;
};
// Row order matters twice: Tutorial hides everything from tutoCanvas onward as a hint, and Shown
// returns names in this order, so the expected lists below must follow it. A new HUD control
// belongs above tutoCanvas, a new hint below it.
constexpr Named kObjects[] = {{"trackpad", &T::trackpad},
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
                              {"gernadeAim", &T::gernadeAim}};

class TutorialControllerTest : public SceneFixture {
 protected:
  // The tutorial of `level`. As the scene builds them, HUD controls start shown except the reload
  // button, the bullet count and the mini-map; hints start hidden.
  TutorialController& Tutorial(int level, int done = 0) {
    PlayerPrefs::SetInt("LevelCount", level);
    // Levels outside 1 to 5 get no done value, so the rows for 0 and 6 run with only LevelCount
    // stored.
    if (level >= 1 && level <= 5) PlayerPrefs::SetInt("level" + std::to_string(level) + "T", done);
    GameObject& hud = Make("GameUI");
    hud.tag = "GameUI";
    auto& t = hud.AddComponent<TutorialController>();
    bool hint = false;
    for (const Named& n : kObjects) {
      const std::string name = n.name;
      GameObject& g = Make(name, &hud);
      // Once tutoCanvas is reached this stays true for the remaining rows, so the table needs no
      // separate hint column.
      hint = hint || name == "tutoCanvas";
      g.SetActive(!hint && name != "reload" && name != "bulletCount" && name != "miniMap");
      // Every reference is filled before the first frame runs, so the controller never starts with
      // one of them unset.
      t.*n.member = &g;
    }
    // This frame already lets the controller take a detected flag raised beforehand, so callers
    // see the result as soon as Tutorial returns.
    Frames(1);
    return t;
  }

  // The names of the objects shown, in table order.
  using Names = std::vector<std::string>;
  // Reads each object's own active switch, so hiding a parent would not change the result.
  [[nodiscard]] static Names Shown(const TutorialController& t) {
    Names out;
    for (const Named& n : kObjects)
      if ((t.*n.member)->activeSelf()) out.emplace_back(n.name);
    return out;
  }
};

TEST_F(TutorialControllerTest, EachLevelStartsFromItsRowHalfASecondIn) {
  const Names fullHud = {"trackpad", "joystick", "aim",    "fire",        "nextWeapon",
                         "reload",   "gernade",  "health", "bulletCount", "autoButton"};
  struct Case {
    int level;
    int done;
    Names shown;
    std::vector<engine::RunStatic<bool>*> raised;
  };
  // Each row gives the level, the stored done value, the objects shown after set-up and the flags
  // then raised. Any done value but 0, or a level without a tutorial, gives the full HUD and
  // raises nothing.
  const std::vector<Case> cases = {
      {1, 0, {"trackpad", "tutoCanvas", "aimTuto"}, {&T::getEnemy, &T::getFire}},
      {2, 0, {"trackpad", "joystick", "aim", "fire", "tutoCanvas", "joyTuto"}, {&T::getmove}},
      {3, 0, {"trackpad", "joystick", "aim", "fire", "autoButton", "tutoCanvas", "autoFireTuto"}, {}},
      {4,
       0,
       {"trackpad", "joystick", "aim", "fire", "nextWeapon", "autoButton", "tutoCanvas", "weaponShiftTuto"},
       {&T::getShift}},
      {5,
       0,
       {"trackpad", "joystick", "aim", "fire", "nextWeapon", "gernade", "autoButton", "tutoCanvas",
        "gernadeAim"},
       {&T::getEnemy}},
      {1, -1, fullHud, {}},
      {5, -1, fullHud, {}},
      {3, 7, fullHud, {}},  // only 0 is pending
      {6, 0, fullHud, {}},
      {0, 0, fullHud, {}},
  };
  engine::RunStatic<bool>* gets[] = {&T::getEnemy, &T::getAimDown, &T::getmove, &T::getAuto,
                                     &T::getShift, &T::getGernade, &T::getFire};
  // The eleven HUD controls less reload, bulletCount and miniMap, which is exactly what Tutorial
  // switches on.
  const Names sceneState = {"trackpad",   "joystick", "aim",    "fire",
                            "nextWeapon", "gernade",  "health", "autoButton"};
  for (const Case& c : cases) {
    // Without this a flag would leak into the next row: level 1 leaves getEnemy raised, while
    // level 2 expects getmove alone.
    for (auto* g : gets) *g = false;
    TutorialController& t = Tutorial(c.level, c.done);
    // With the frame already run in Tutorial this is about 0.42 s, still before the set-up; the
    // next 0.2 s brings it to about 0.62 s, past the half second.
    Seconds(0.4f);
    EXPECT_EQ(Shown(t), sceneState) << c.level;
    Seconds(0.2f);
    EXPECT_EQ(Shown(t), c.shown) << c.level << " " << c.done;
    // Checks all seven flags, so one raised without being listed in the row fails as well as one
    // that is missing.
    for (auto* g : gets) {
      const bool raised = std::find(c.raised.begin(), c.raised.end(), g) != c.raised.end();
      EXPECT_EQ(g->Get(), raised) << c.level;
    }
    engine::Destroy(t.gameObject());
    Frames(1);
  }
}

// Starts each lesson with all fourteen flags lowered, the seven awaited ones and their seven
// detected partners, so a test sees only what it raises itself.
class LessonTest : public TutorialControllerTest {
 protected:
  LessonTest() {
    for (auto* f : {&T::getEnemy, &T::getAimDown, &T::getmove, &T::getAuto, &T::getShift, &T::getGernade,
                    &T::getFire, &T::enemyDetected, &T::aimDetected, &T::moveDetected, &T::autoDetected,
                    &T::shiftDetected, &T::gernadeDetected, &T::fireDetected})
      *f = false;
  }
};

TEST_F(LessonTest, LevelOneChainsEnemyTargetZoomAndFire) {
  TutorialController& t = Tutorial(1);
  Seconds(0.6f);
  // Nothing but an enemy in the sight moves the lesson on.
  t.Report(PlayerAction::Zoom);
  t.Report(PlayerAction::Move);
  Frames(1);
  EXPECT_TRUE(t.aimTuto->activeSelf());
  EXPECT_FALSE(T::aimDetected.Get());
  t.Report(PlayerAction::AimAtEnemy);
  Frames(1);
  EXPECT_FALSE(T::getEnemy.Get());
  EXPECT_FALSE(t.trackpad->activeSelf());
  EXPECT_FALSE(t.aimTuto->activeSelf());
  EXPECT_TRUE(t.target->activeSelf());
  EXPECT_FALSE(t.aim->activeSelf());
  // The target hint must last beyond 1.4 s and be gone by about 1.55 s after the enemy was found;
  // only then is Zoom awaited.
  Seconds(1.4f);
  EXPECT_TRUE(t.target->activeSelf());
  EXPECT_FALSE(t.Awaits(PlayerAction::Zoom));
  Seconds(0.15f);
  EXPECT_FALSE(t.target->activeSelf());
  EXPECT_TRUE(t.aim->activeSelf());
  EXPECT_TRUE(t.aimdown->activeSelf());
  EXPECT_TRUE(t.Awaits(PlayerAction::Zoom));
  EXPECT_FALSE(t.trackpad->activeSelf());
  Seconds(1.5f);
  EXPECT_TRUE(t.trackpad->activeSelf());  // 3 s after the enemy was found
  EXPECT_FALSE(t.fire->activeSelf());
  t.Report(PlayerAction::Zoom);
  Frames(1);
  EXPECT_FALSE(t.aimdown->activeSelf());
  EXPECT_TRUE(t.fire->activeSelf());
  EXPECT_TRUE(t.fireTuto->activeSelf());
  t.Report(PlayerAction::Fire);
  // No frame has run since the report, so the flag is still up; the next frame takes it and lowers
  // getFire too.
  EXPECT_TRUE(t.Reported(PlayerAction::Fire));
  Frames(1);
  EXPECT_FALSE(t.fireTuto->activeSelf());
  EXPECT_FALSE(T::getFire.Get());
  EXPECT_FALSE(t.Reported(PlayerAction::Fire));
  // Done: later fire reports are dropped.
  t.Report(PlayerAction::Fire);
  // Checked without a frame in between, which shows the report was refused on arrival and not
  // taken by an update.
  EXPECT_FALSE(t.Reported(PlayerAction::Fire));
}

TEST_F(LessonTest, AnAutoFirePressOnAnEarlierLevelCompletesLevelThreesFirstStep) {
  T::autoDetected = true;  // pressed on level 1 or 2
  TutorialController& t = Tutorial(3);
  // Tutorial has already run that frame, so the step is complete before the set-up at half a
  // second.
  EXPECT_FALSE(T::autoDetected.Get());  // taken in the first frame
  EXPECT_TRUE(T::getEnemy.Get());
  EXPECT_TRUE(t.autoAimTuto->activeSelf());
  // The set-up shows the auto-fire hint half a second later, as the row says.
  Seconds(0.6f);
  EXPECT_TRUE(t.autoFireTuto->activeSelf());
  t.Report(PlayerAction::AimAtEnemy);
  Frames(1);
  EXPECT_FALSE(t.autoAimTuto->activeSelf());
  EXPECT_TRUE(t.miniTuto->activeSelf());
  Seconds(4.1f);
  EXPECT_FALSE(t.miniTuto->activeSelf());
}

TEST_F(LessonTest, ADetectedFlagWaitsForItsOwnLevel) {
  T::getShift = true;  // left raised by an unfinished level 4
  TutorialController& t = Tutorial(2);
  // The raised getShift makes level 2 accept this report, but three frames there leave
  // shiftDetected up. Level 4 then takes it in its first frame and lowers both flags.
  t.Report(PlayerAction::NextWeapon);
  Frames(3);
  EXPECT_TRUE(T::shiftDetected.Get());
  engine::Destroy(t.gameObject());
  Frames(1);
  TutorialController& four = Tutorial(4);
  EXPECT_FALSE(T::shiftDetected.Get());
  EXPECT_FALSE(T::getShift.Get());
  EXPECT_FALSE(four.weaponShiftTuto->activeSelf());
}

TEST_F(LessonTest, LevelsTwoFourAndFive) {
  TutorialController& two = Tutorial(2);
  Seconds(0.6f);
  two.Report(PlayerAction::Move);
  Frames(1);
  EXPECT_FALSE(two.joyTuto->activeSelf());
  EXPECT_TRUE(two.miniTuto->activeSelf());
  // Moving also brings up the mini-map itself, which starts hidden; its hint is gone within 4.1 s.
  EXPECT_TRUE(two.miniMap->activeSelf());
  Seconds(4.1f);
  EXPECT_FALSE(two.miniTuto->activeSelf());
  engine::Destroy(two.gameObject());
  Frames(1);

  TutorialController& four = Tutorial(4);
  Seconds(0.6f);
  four.Report(PlayerAction::NextWeapon);
  Frames(1);
  EXPECT_FALSE(four.weaponShiftTuto->activeSelf());
  engine::Destroy(four.gameObject());
  Frames(1);

  TutorialController& five = Tutorial(5);
  Seconds(0.6f);
  // The throw is awaited only after an enemy has been sighted, so the two reports must come in
  // this order.
  EXPECT_FALSE(five.Awaits(PlayerAction::ThrowGrenade));
  five.Report(PlayerAction::AimAtEnemy);
  Frames(1);
  EXPECT_FALSE(five.trackpad->activeSelf());
  EXPECT_FALSE(five.gernadeAim->activeSelf());
  EXPECT_TRUE(five.gernadeTuto->activeSelf());
  five.Report(PlayerAction::ThrowGrenade);
  Frames(1);
  EXPECT_FALSE(five.gernadeTuto->activeSelf());
  // The trackpad, hidden when the enemy was sighted, must be back by the end of this wait.
  Seconds(3.0f);
  EXPECT_TRUE(five.trackpad->activeSelf());
}

}  // namespace
}  // namespace gz::test
