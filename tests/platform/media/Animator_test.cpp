// Clips played by animators and legacy animations: what moves, how far each frame, and what never
// changes (active flags, the parameters, the played record).
#include "platform/media/Animator.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/media/AnimationClip.h"
#include "platform/ui/Widgets.h"
#include "support/SceneFixture.h"

namespace engine = platform::engine;
namespace media = platform::media;
namespace ui = platform::ui;

namespace {

// Builds objects whose clips are components beside the Animator or Animation that plays them. Each
// clip lasts 0.5 s, so Seconds(0.6f) brings a started one to its end pose. Offsets count from the
// place the scene gave the object, not from where an earlier clip left it.
class AnimatorTest : public gz::test::SceneFixture {
 protected:
  // A UI panel at (10, 20) with the menu panels' two clips on "panel": false shows it where the
  // scene put it, sliding up from below; true slides it down off the canvas.
  engine::GameObject& MenuPanel(bool unscaled = true) {
    engine::GameObject& g = Make("settingPanel");
    g.AddComponent<ui::RectTransform>().anchoredPosition = {10.0f, 20.0f};
    panel = &g.AddComponent<media::Animator>();
    media::AnimationClip& in = Clip(g, "PanelIn", "panel", false, {0.0f, 0.0f, 0.0f});
    in.fromStart = true;
    // With fromStart the slide begins at y 20 - 800 = -780 and ends at offset zero, which is y 20.
    in.startOffset = {0.0f, -800.0f, 0.0f};
    in.unscaledTime = unscaled;
    Clip(g, "PanelOut", "panel", true, {0.0f, -800.0f, 0.0f}).unscaledTime = unscaled;
    return g;
  }
  media::AnimationClip& Clip(engine::GameObject& g, std::string name, std::string parameter, bool value,
                             engine::Vector3 offset) {
    // The clip is returned so that a test can set the path, rotation, scale or start of the slide
    // before the next frame plays it.
    auto& c = g.AddComponent<media::AnimationClip>();
    c.clipName = std::move(name);
    c.parameter = std::move(parameter);
    c.value = value;
    c.offset = offset;
    c.length = 0.5f;
    return c;
  }
  static engine::Vector2 At(const engine::GameObject& g) {
    return g.GetComponent<ui::RectTransform>()->anchoredPosition;
  }
  // The animator of the panel made last; each MenuPanel call overwrites it.
  media::Animator* panel = nullptr;
};

TEST_F(AnimatorTest, APanelSlidesOffTheCanvasWhenClosedAndBackWhenOpenedItsObjectStayingActive) {
  engine::GameObject& g = MenuPanel();
  panel->SetBool("panel", false);
  Frames(1);
  EXPECT_LT(At(g).y, -700.0f) << "an opened panel starts below the canvas";
  Seconds(0.6f);
  EXPECT_EQ(At(g), engine::Vector2(10.0f, 20.0f));

  panel->SetBool("panel", true);
  // Half of the 0.5 s clip: about half of the 800 down from 20, near -380, with a margin on both
  // sides.
  Seconds(0.25f);
  const float halfway = At(g).y;
  EXPECT_LT(halfway, -300.0f);
  EXPECT_GT(halfway, -500.0f);
  Seconds(0.3f);
  EXPECT_EQ(At(g), engine::Vector2(10.0f, -780.0f));
  EXPECT_TRUE(g.activeSelf());
  EXPECT_TRUE(panel->GetBool("panel"));
  // At rest the clip writes nothing: a place set by other code stays.
  g.GetComponent<ui::RectTransform>()->anchoredPosition = {1.0f, 2.0f};
  Frames(3);
  EXPECT_EQ(At(g), engine::Vector2(1.0f, 2.0f));
}

TEST_F(AnimatorTest, GameTimeClipsWaitWhileTheGameIsPausedAndRealTimeOnesMoveOn) {
  engine::GameObject& real = MenuPanel(true);
  // Kept here because the next MenuPanel call points `panel` at the second panel.
  media::Animator* realAnimator = panel;
  engine::GameObject& game = MenuPanel(false);
  // Both entrances must end first, so that the slides out begin from rest at y 20.
  Seconds(0.6f);
  realAnimator->SetBool("panel", true);
  panel->SetBool("panel", true);
  engine::Time::SetTimeScale(0.0f);
  Seconds(1.0f);
  EXPECT_EQ(At(real).y, -780.0f);
  EXPECT_EQ(At(game).y, 20.0f) << "a game-time clip stands still at time scale 0";
  engine::Time::SetTimeScale(1.0f);
  // The stopped clip still has its whole 0.5 s to run once game time moves again.
  Seconds(0.6f);
  EXPECT_EQ(At(game).y, -780.0f);
}

TEST_F(AnimatorTest, APanelShownAgainReplaysItsEntranceAndAHiddenOneWaits) {
  engine::GameObject& g = MenuPanel();
  Seconds(0.6f);
  EXPECT_EQ(At(g).y, 20.0f);
  g.SetActive(false);
  Seconds(0.6f);
  EXPECT_EQ(At(g).y, 20.0f);
  // The parameter has not changed since the first entrance; being shown again is enough to restart
  // the clip.
  g.SetActive(true);
  Frames(1);
  EXPECT_LT(At(g).y, -700.0f);
  Seconds(0.6f);
  EXPECT_EQ(At(g).y, 20.0f);
  // A disabled animator holds its pose too.
  panel->SetBool("panel", true);
  // Disabled before any frame has seen the new value, so the slide out never begins and y stays
  // 20.
  panel->SetEnabled(false);
  Seconds(0.6f);
  EXPECT_EQ(At(g).y, 20.0f);
}

TEST_F(AnimatorTest, AWorldClipMovesTurnsAndScalesTheChildAtItsPathAndNotItsObject) {
  engine::GameObject& crate = Make("MagazineOpener1");
  crate.transform().localPosition = {5.0f, 0.0f, 5.0f};
  engine::GameObject& lid = Make("lid", &crate);
  lid.transform().localPosition = {0.0f, 0.5f, 0.0f};
  auto& animator = crate.AddComponent<media::Animator>();
  media::AnimationClip& open = Clip(crate, "Open", "state", true, {0.0f, 0.4f, 0.0f});
  open.path = "lid";
  open.rotation = {-60.0f, 0.0f, 0.0f};
  open.scale = engine::Vector3(2.0f);
  // A zero offset means the lid's own place in the scene, so this clip is the way back from Open.
  Clip(crate, "Close", "state", false, engine::Vector3(0.0f)).path = "lid";
  Frames(2);
  EXPECT_EQ(lid.transform().localPosition, engine::Vector3(0.0f, 0.5f, 0.0f));
  animator.SetBool("state", true);
  Seconds(0.6f);
  // The lid's own 0.5 plus the offset of 0.4.
  EXPECT_NEAR(lid.transform().localPosition.y, 0.9f, 1e-5f);
  EXPECT_NEAR(glm::length(lid.transform().localScale - engine::Vector3(2.0f)), 0.0f, 1e-5f);
  // Euler angles read back from 0 to 360, so a turn of -60 is 300.
  EXPECT_NEAR(engine::math::ToEuler(lid.transform().localRotation).x, 300.0f, 1e-3f);
  EXPECT_EQ(crate.transform().localPosition, engine::Vector3(5.0f, 0.0f, 5.0f));
  animator.SetBool("state", false);
  Seconds(0.6f);
  EXPECT_NEAR(lid.transform().localPosition.y, 0.5f, 1e-5f);
  // Close sets no scale of its own, yet playing it undoes the doubling by Open.
  EXPECT_NEAR(lid.transform().localScale.x, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, ACopyPlaysForItselfAndTheOriginalForItself) {
  engine::GameObject& original = MenuPanel();
  Seconds(0.6f);
  // Copied at rest, so both have y 20 as their place; the parameter set on the original afterwards
  // must not reach the copy.
  engine::GameObject& copy = engine::Instantiate(original);
  panel->SetBool("panel", true);
  Frames(1);
  EXPECT_LT(At(copy).y, -700.0f) << "the copy, shown, plays its own entrance";
  Seconds(0.6f);
  EXPECT_EQ(At(original).y, -780.0f);
  EXPECT_EQ(At(copy).y, 20.0f);
  EXPECT_FALSE(copy.GetComponent<media::Animator>()->GetBool("panel"));
}

TEST_F(AnimatorTest, WithoutAMatchingParameterTheNamedStateOrTheDefaultClipPlays) {
  engine::GameObject& g = Make("box");
  auto& animator = g.AddComponent<media::Animator>();
  Clip(g, "Sink", "", true, {0.0f, -1.0f, 0.0f});
  Clip(g, "Rise", "", true, {0.0f, 1.0f, 0.0f});
  Clip(g, "Open", "state", true, {1.0f, 0.0f, 0.0f});
  Seconds(0.6f);
  EXPECT_NEAR(g.transform().localPosition.y, -1.0f, 1e-5f) << "the first clip without a parameter";
  animator.Play("Rise");
  Seconds(0.6f);
  // Counted from the scene's place, 0 + 1 = 1; added to where Sink ended it would be 0.
  EXPECT_NEAR(g.transform().localPosition.y, 1.0f, 1e-5f);
  // A clip whose parameter and value match now wins over the state named by Play. Its offset has
  // no y, so the height of Rise is dropped.
  animator.SetBool("state", true);
  Seconds(0.6f);
  EXPECT_NEAR(g.transform().localPosition.x, 1.0f, 1e-5f);
  EXPECT_NEAR(g.transform().localPosition.y, 0.0f, 1e-5f);
}

TEST_F(AnimatorTest, ALegacyAnimationPlaysItsClipByNameOnceThoughPlayedEveryFrame) {
  engine::GameObject& target = Make("EnemyHealth1");
  engine::GameObject& plate = Make("plate", &target);
  auto& animation = target.AddComponent<media::Animation>();
  Clip(target, "Death", "", true, engine::Vector3(0.0f)).rotation = {-80.0f, 0.0f, 0.0f};
  target.GetComponents<media::AnimationClip>().back()->path = "plate";
  // Forty frames outlast the clip. If each repeated Play restarted it, the plate would never get
  // to its end pose, and the record would hold forty names.
  for (int i = 0; i < 40; ++i) {
    animation.Play("Death");
    Frames(1);
  }
  EXPECT_NEAR(engine::math::ToEuler(plate.transform().localRotation).x, 280.0f, 1e-3f);
  EXPECT_EQ(animation.played, (std::vector<std::string>{"Death"}));
  // A clip no component names moves nothing.
  animation.Play("Idle");
  Seconds(0.6f);
  EXPECT_NEAR(engine::math::ToEuler(plate.transform().localRotation).x, 280.0f, 1e-3f);
}

TEST_F(AnimatorTest, AnAnimationThatPlaysAutomaticallyStartsAgainEachTimeItsObjectIsShown) {
  engine::GameObject& popUp = Make("cashAnimation");
  media::Animation* animationOf = nullptr;
  {
    // The animation must not start before its clip and playAutomatically are set, so the object is
    // built inside this scope. The pointer is declared outside it because the test goes on using
    // the component.
    engine::Engine::BuildScope building(engine);  // as a scene builder sets the fields first
    popUp.AddComponent<ui::RectTransform>();
    animationOf = &popUp.AddComponent<media::Animation>();
    animationOf->clip = "Rise";
    animationOf->playAutomatically = true;
    Clip(popUp, "Rise", "", true, {0.0f, 60.0f, 0.0f}).fromStart = true;
  }
  media::Animation& animation = *animationOf;
  Seconds(0.6f);
  EXPECT_EQ(At(popUp).y, 60.0f);
  popUp.SetActive(false);
  popUp.SetActive(true);
  Frames(1);
  // Off and on without a frame between still counts as shown again: the rise is back near 0 after
  // one frame instead of resting at 60.
  EXPECT_LT(At(popUp).y, 10.0f);
  // The replay on showing adds no second entry to the record.
  EXPECT_EQ(animation.played, (std::vector<std::string>{"Rise"}));
}

}  // namespace
