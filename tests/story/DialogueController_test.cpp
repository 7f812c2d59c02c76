/*
 * Runs the dialogue controller on a small hand-built set of UI objects, with a two-mission XML
 * record in place of the game's own. Each test starts a level through Dialogue, calls the handlers
 * the game would call, steps game time and reads the HUD text, the panels, the prefs and the
 * static objective and instruction numbers. Those numbers outlive a single controller, and the
 * tests count on a newly started dialogue setting them back to 1. The second fixture adds a
 * breakable prop wired to such a dialogue and checks what breaking it does to both.
 */
#include "story/DialogueController.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/fps/BreakableObject.h"
#include "platform/physics/Rigidbody.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
namespace fps = platform::fps;
using engine::GameObject;
using engine::PlayerPrefs;

// Level 1: four objectives, no instructions. Level 2: one objective, two instructions.
constexpr const char* kRecords =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><Missions>"
    "<Mission><objective>o1</objective><objective>o2</objective><objective>o3</objective>"
    "<objective>o4</objective><mission2>star a</mission2><mission3>star b</mission3></Mission>"
    "<Mission><objective>only</objective><instructions>i1</instructions><instructions>i2</instructions>"
    "</Mission></Missions>";

// The record has to be replaced before a dialogue starts, which is why the constructor does it.
// The override is static, so the destructor clears it, or later tests would read these missions.
class DialogueControllerTest : public SceneFixture {
 protected:
  DialogueControllerTest() { engine::Resources::Override("Missions", std::string(kRecords)); }
  ~DialogueControllerTest() override { engine::Resources::ClearOverrides(); }

  platform::ui::Text& TextOf(GameObject& parent, std::string_view name) {
    return Make(name, &parent).AddComponent<platform::ui::Text>();
  }

  // The dialogue of `level`, started.
  DialogueController& Dialogue(int level) {
    // The level is stored first because the controller chooses its mission by it when it starts.
    PlayerPrefs::SetInt("LevelCount", level);
    GameObject& root = Make("InGameUI");
    root.tag = "InGameUI";
    root.AddComponent<platform::media::AudioSource>();
    auto& d = root.AddComponent<DialogueController>();
    GameObject& box = Make("dialogueBox", &root);
    // Panels begin hidden and the HUD objective disabled, so that a test can tell the controller
    // has switched them on.
    box.SetActive(false);
    d.dialogueBox = &box;
    d.dialogueAnim = &box.AddComponent<platform::media::Animator>();
    d.message = &TextOf(root, "message");
    d.objective = &TextOf(root, "objective");
    d.objective->SetEnabled(false);
    d.star1Text = &TextOf(root, "star1Text");
    d.star2Text = &TextOf(root, "star2Text");
    GameObject& banner = Make("objectiveComplete", &root);
    banner.SetActive(false);
    d.objectiveComplete = &banner;
    d.objectiveCompleteAnim = &banner.AddComponent<platform::media::Animator>();
    d.objectiveCText = &TextOf(root, "objectiveCText");
    d.timeWait = &Make("timeWait", &root);
    GameObject& panel = Make("instructionPanel", &root);
    panel.SetActive(false);
    d.instructionPanel = &panel;
    d.instructionsText = &TextOf(root, "instructionsText");
    d.dialogueAlert = &platform::media::AudioClip::Get("dialogueAlert");
    d.winSound = &platform::media::AudioClip::Get("winSound");
    // Only the experience pop-up gets a template. The one for cash stays unset, and the pop-up
    // test relies on that.
    GameObject& xp = Make("xpTextAnim", &root);
    xp.SetActive(false);
    d.xpTextAnim = &xp;
    // The controller starts in this frame, so the references it uses must be set by now.
    Frames(1);
    return d;
  }

  // Reads the text whether or not the label is enabled, so it also tells what stands ready behind
  // an open dialogue box.
  [[nodiscard]] static std::string Hud(const DialogueController& d) { return d.objective->text; }
};

TEST_F(DialogueControllerTest, ALevelWithoutInstructionsShowsItsFirstObjectiveAtOnce) {
  DialogueController& d = Dialogue(1);
  EXPECT_TRUE(d.dialogueBox->activeSelf());
  EXPECT_TRUE(d.dialogueAnim->GetBool("dialogue"));
  EXPECT_EQ(d.message->text, "o1");
  EXPECT_EQ(Hud(d), "o1");
  EXPECT_EQ(d.star1Text->text, "star a");
  EXPECT_EQ(d.star2Text->text, "star b");
  EXPECT_EQ(PlayerPrefs::GetInt("FirstMission"), 1);
  // The box closes after 3.7 s of game time and leaves the objective on the HUD.
  EXPECT_FALSE(d.objective->enabled());
  // The two waits bracket the closing time of 3.7 s: at 3.6 s the box is still open, at 3.8 s it
  // is gone.
  Seconds(3.6f);
  EXPECT_TRUE(d.dialogueBox->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(d.dialogueBox->activeSelf());
  EXPECT_FALSE(d.dialogueAnim->GetBool("dialogue"));
  EXPECT_TRUE(d.objective->enabled());
}

TEST_F(DialogueControllerTest, ALevelWithInstructionsWaitsForTheTap) {
  DialogueController& d = Dialogue(2);
  EXPECT_FALSE(d.dialogueBox->activeSelf());
  // With instructions in the level, starting it leaves the objective empty; the tap is what brings
  // it up.
  EXPECT_EQ(Hud(d), "");
  d.OnTap();
  EXPECT_EQ(Hud(d), "only");
}

TEST_F(DialogueControllerTest, TheSecondInstructionPausesTheGameAndEndsTheTaps) {
  DialogueController& d = Dialogue(2);
  // The number begins at 1. The first call shows i1 and moves it to 2; the second shows i2, moves
  // it to 3 and stops the game, as no line is left.
  d.OnNextInstruction();
  EXPECT_EQ(d.instructionsText->text, "i1");
  EXPECT_TRUE(d.instructionPanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  d.OnNextInstruction();
  EXPECT_EQ(d.instructionsText->text, "i2");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(DialogueController::instructionNumber.Get(), 3);
  // With the instructions used up a tap no longer starts the objective, so the HUD stays empty.
  d.OnTap();
  EXPECT_EQ(Hud(d), "");
  // Past the two lines there is nothing more to show.
  d.instructionPanel->SetActive(false);
  engine::Time::SetTimeScale(1.0f);
  d.OnNextInstruction();
  EXPECT_EQ(d.instructionsText->text, "i2");
  EXPECT_FALSE(d.instructionPanel->activeSelf());
  EXPECT_EQ(DialogueController::instructionNumber.Get(), 3);
}

TEST_F(DialogueControllerTest, ALevelWithoutInstructionsNeitherShowsNorPausesBehindThePanel) {
  DialogueController& d = Dialogue(1);
  // With no instruction lines even the first call is past the end: the number stays at 1, the
  // panel stays hidden and time goes on.
  d.OnNextInstruction();
  d.OnNextInstruction();
  EXPECT_FALSE(d.instructionPanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(DialogueController::instructionNumber.Get(), 1);
}

TEST_F(DialogueControllerTest, ThreeCompletionsWalkTheFourObjectives) {
  DialogueController& d = Dialogue(1);
  for (const char* next : {"o2", "o3", "o4"}) {
    // Four seconds let the dialogue box that is open close first, since it stays up for 3.7 s.
    Seconds(4.0f);
    auto& sounds = engine.GetModule<platform::media::SoundLog>();
    // Cleared in each round, so that the sound found below belongs to this completion and not to
    // an earlier one.
    sounds.Clear();
    d.OnObjectiveComplete();
    EXPECT_TRUE(sounds.WasPlayed(d.dialogueAlert.Get()));
    EXPECT_TRUE(d.objectiveComplete->activeSelf());
    EXPECT_TRUE(d.objectiveCompleteAnim->GetBool("complete"));
    EXPECT_TRUE(d.objectiveCText->enabled());
    // The banner and the change of text on the HUD come two seconds after the completion; 2.1 s is
    // just beyond that.
    Seconds(2.1f);
    EXPECT_FALSE(d.objectiveComplete->activeSelf());
    EXPECT_FALSE(d.objectiveCText->enabled());
    EXPECT_EQ(Hud(d), next);
  }
}

TEST_F(DialogueControllerTest, TwoCompletionsWithinTwoSecondsShowTheLaterTextTwice) {
  DialogueController& d = Dialogue(1);
  // The number rises at once, but the text is read when the wait ends. Completions at 0 s and 1 s
  // bring it to 3 before the first wait ends at 2 s, so that wait already shows o3. The second
  // ends at 3 s and shows o3 again.
  d.OnObjectiveComplete();
  Seconds(1.0f);
  d.OnObjectiveComplete();
  Seconds(1.05f);
  EXPECT_EQ(Hud(d), "o3");  // o2 is skipped
  Seconds(1.0f);
  EXPECT_EQ(Hud(d), "o3");
  EXPECT_EQ(DialogueController::objectiveNumber.Get(), 3);
}

TEST_F(DialogueControllerTest, PastTheLastObjectiveTheHudKeepsIt) {
  DialogueController& d = Dialogue(1);
  // Six completions take the number from 1 to 7, and it is not held at the four objectives there
  // are. The text shown for a number past the end is the last one, o4.
  for (int i = 0; i < 6; ++i) d.OnObjectiveComplete();
  Seconds(2.1f);
  EXPECT_EQ(DialogueController::objectiveNumber.Get(), 7);
  EXPECT_EQ(Hud(d), "o4");
}

TEST_F(DialogueControllerTest, BadRecordsShowWhatTheyHave) {
  struct Case {
    const char* records;  // null: the resource is missing
    int level;
  };
  // The cases are a missing resource, level numbers below the first mission, a mission without an
  // objective, one whose objective is empty, and XML that breaks off. In all of them the handlers
  // must run through and leave the HUD empty.
  for (const Case c : {Case{nullptr, 1}, Case{kRecords, 0}, Case{kRecords, -3},
                       Case{"<Missions><Mission><mission2>s</mission2></Mission></Missions>", 1},
                       Case{"<Missions><Mission><objective></objective></Mission></Missions>", 1},
                       Case{"<Missions><broken", 1}}) {
    // An empty optional makes the resource count as missing, which is different from a resource
    // that exists but holds no text.
    engine::Resources::Override("Missions", c.records ? std::optional<std::string>(c.records) : std::nullopt);
    DialogueController& d = Dialogue(c.level);
    d.OnObjectiveComplete();
    d.OnNextInstruction();
    d.OnTap();
    Seconds(2.1f);
    EXPECT_EQ(Hud(d), "") << c.level;
    // One of the handlers may have paused the game, and the next case needs time to run.
    engine::Time::SetTimeScale(1.0f);
    // The whole UI goes, and a frame passes for the removal, so the next case has only one object
    // tagged InGameUI.
    engine::Destroy(d.gameObject());
    Frames(1);
  }
}

TEST_F(DialogueControllerTest, TheClearedLevelLeavesTheBannerUp) {
  DialogueController& d = Dialogue(1);
  auto& sounds = engine.GetModule<platform::media::SoundLog>();
  sounds.Clear();
  d.OnLevelCleared();
  EXPECT_TRUE(d.winSignal);
  EXPECT_FALSE(d.loseSignal);
  EXPECT_FALSE(d.timeWait->activeSelf());
  EXPECT_TRUE(sounds.WasPlayed(d.winSound.Get()));
  EXPECT_FALSE(d.objective->enabled());
  // Ten seconds is far more than the two after which an ordinary completion takes its banner down,
  // so it is clear that this one stays.
  Seconds(10.0f);
  EXPECT_TRUE(d.objectiveComplete->activeSelf());
  EXPECT_TRUE(d.objectiveCText->enabled());
}

TEST_F(DialogueControllerTest, PopUpsAreCopiesUnderTheDialogueAndXpIsSaved) {
  DialogueController& d = Dialogue(1);
  // A position other than zero shows that the copies take their place from the template.
  d.xpTextAnim->transform().SetPosition({5.0f, 6.0f, 0.0f});
  d.OnXpIncrease();
  d.OnXpIncreaseHeadShot();
  d.OnCashIncrease();  // no template: nothing
  // The two experience calls add up to 3, and the cash call adds nothing to it.
  EXPECT_EQ(PlayerPrefs::GetInt("XpPoints"), 3);
  int copies = 0;
  for (engine::Transform* child : d.transform().Children())
    if (child->gameObject().name == "xpTextAnim(Clone)") {
      ++copies;
      // The template itself is inactive, so each copy has to be switched on separately to be seen.
      EXPECT_TRUE(child->gameObject().activeSelf());
      EXPECT_EQ(child->localPosition, engine::Vector3(5.0f, 6.0f, 0.0f));
    }
  EXPECT_EQ(copies, 2);
}

// ---------------------------------------------------------------- objective props

class ObjectivePropTest : public DialogueControllerTest {
 protected:
  // Keeps a pointer to each object that breaking may change, so a test can look at the effects one
  // by one.
  struct Prop {
    fps::BreakableObject* breakable;
    GameObject* laserOff;
    GameObject* radarOn;
    GameObject* shootParticles;
    GameObject* zombieCount;
    platform::physics::Rigidbody* body;
    platform::media::ParticleSystem* particles;
  };

  // The tag is a parameter because the prop acts on the objectives only when it is Flesh.
  Prop MakeProp(std::string_view name, DialogueController& d, std::string_view tag = "Flesh") {
    GameObject& g = Make(name);
    g.tag = std::string(tag);
    Prop p{};
    p.breakable = &g.AddComponent<fps::BreakableObject>();
    // Two hits of 20 are needed: the first leaves 10, the second breaks the prop.
    p.breakable->hitPoints = 30.0f;
    p.breakable->dialogueControl = &d;
    p.laserOff = &Make("laserOff");
    p.radarOn = &Make("radarOn");
    // Two of the four objects start on and two start off, so switching any of them the expected
    // way is visible. The body starts kinematic for the same reason.
    p.radarOn->SetActive(false);
    p.shootParticles = &Make("shootParticles");
    p.zombieCount = &Make("zombieCount");
    p.zombieCount->SetActive(false);
    p.body = &p.zombieCount->AddComponent<platform::physics::Rigidbody>();
    p.body->isKinematic = true;
    p.particles = &Make("breakParticles", &g).AddComponent<platform::media::ParticleSystem>();
    p.particles->emissionRate = 7.6f;
    p.breakable->laserOff = p.laserOff;
    p.breakable->radarOn = p.radarOn;
    p.breakable->shootParticles = p.shootParticles;
    p.breakable->zombieCount = p.zombieCount;
    p.breakable->breakParticles = p.particles;
    return p;
  }
};

TEST_F(ObjectivePropTest, EachNameActsOnceWhenThePropBreaks) {
  // The bools say what must hold after the break. completes means that the objective number went
  // from 1 to 2, clears that the level was won, and freed that the body is no longer kinematic;
  // the others are the active states of the objects.
  struct Case {
    const char* name;
    int level;
    bool completes, clears, laserOff, radarOn, shootParticles, zombieShown, freed;
    const char* tagAfter;
  };
  // The flag appears twice because its effect depends on the level: it completes an objective in
  // level 15 but not in 14, and switches the same objects in both. The crate stands for any name
  // without a role, which changes nothing.
  const Case cases[] = {
      {"radar", 3, true, false, false, true, true, false, true, "Terminals"},
      {"laser", 3, false, true, false, false, true, false, true, "Terminals"},
      {"flag", 15, true, false, false, true, false, false, false, "Flesh"},
      {"flag", 14, false, false, false, true, false, false, false, "Flesh"},
      {"flag1", 3, true, false, false, true, false, true, false, "Flesh"},
      {"flag2", 3, false, true, false, false, false, false, false, "Flesh"},
      {"crate", 3, false, false, true, false, true, false, false, "Flesh"},
  };
  for (const Case& c : cases) {
    DialogueController& d = Dialogue(c.level);
    Prop p = MakeProp(c.name, d);
    p.breakable->ApplyDamage(20.0f);
    EXPECT_FALSE(p.breakable->broken) << c.name;
    EXPECT_TRUE(p.laserOff->activeSelf()) << c.name;
    p.breakable->ApplyDamage(20.0f);
    // If a broken prop acted again, the radar would bring the objective number to 3 and the
    // particles would total 16 instead of 8.
    p.breakable->ApplyDamage(20.0f);  // broken already: nothing again
    EXPECT_TRUE(p.breakable->broken) << c.name;
    EXPECT_EQ(DialogueController::objectiveNumber.Get(), c.completes ? 2 : 1) << c.name << c.level;
    EXPECT_EQ(d.winSignal, c.clears) << c.name;
    EXPECT_EQ(p.laserOff->activeSelf(), c.laserOff) << c.name;
    EXPECT_EQ(p.radarOn->activeSelf(), c.radarOn) << c.name;
    EXPECT_EQ(p.shootParticles->activeSelf(), c.shootParticles) << c.name;
    EXPECT_EQ(p.zombieCount->activeSelf(), c.zombieShown) << c.name;
    EXPECT_EQ(!p.body->isKinematic, c.freed) << c.name;
    EXPECT_EQ(p.breakable->tag(), c.tagAfter) << c.name;
    EXPECT_EQ(p.particles->emittedTotal, 8) << c.name;  // 7.6 a second, to the nearest whole
    engine::Destroy(d.gameObject());
    Frames(1);
  }
}

TEST_F(ObjectivePropTest, APropNotTaggedFleshOnlyBurstsAndSounds) {
  DialogueController& d = Dialogue(3);
  Prop p = MakeProp("radar", d, "Untagged");
  auto& audio = p.breakable->gameObject().AddComponent<platform::media::AudioSource>();
  audio.clip = &platform::media::AudioClip::Get("breakSound");
  // At half speed the pitch must lie between 0.475 and 0.5, which is 0.95 to 1 times the time
  // scale: the sound slows down with the game.
  engine::Time::SetTimeScale(0.5f);
  // More than the 30 hit points in one blow, so the prop breaks at once.
  p.breakable->ApplyDamage(100.0f);
  EXPECT_EQ(DialogueController::objectiveNumber.Get(), 1);
  EXPECT_TRUE(p.laserOff->activeSelf());
  EXPECT_TRUE(p.body->isKinematic);
  EXPECT_EQ(p.particles->emittedTotal, 8);
  EXPECT_TRUE(audio.isPlaying());
  EXPECT_GE(audio.pitch, 0.475f);
  EXPECT_LE(audio.pitch, 0.5f);
}

}  // namespace
}  // namespace gz::test
