/*
 * Tests audio sources, the camera and the animation component, mostly on a SceneFixture that
 * supplies the scene and moves time with Seconds and Frames. The audio tests watch a source from
 * two sides: isPlaying for its state now, and the engine's SoundLog module for the plays it
 * started. The camera tests compare rays with the camera's transform and field of view, and look
 * the main camera up by tag.
 */
#include <gtest/gtest.h>

#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "support/SceneFixture.h"

namespace engine = platform::engine;
namespace media = platform::media;

namespace {
using Media = gz::test::SceneFixture;
}  // namespace

TEST_F(Media, ADisabledSourceStaysSilentAndOneShotsRecordTheirVolume) {
  auto& source = Make("music").AddComponent<media::AudioSource>();
  auto& log = engine.GetModule<media::SoundLog>();
  media::AudioClip& clip = media::AudioClip::Get("theme");
  source.clip = &clip;
  source.SetEnabled(false);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FALSE(log.WasPlayed(&clip));
  source.SetEnabled(true);
  source.volume = 0.5f;
  // The log holds the product of both volumes: 0.5 on the source times 0.5 in the call is 0.25.
  // The Play refused earlier left no entry, so this one-shot is entry 0.
  source.PlayOneShot(&media::AudioClip::Get("click"), 0.5f);
  ASSERT_EQ(log.played.size(), 1u);
  EXPECT_FLOAT_EQ(log.played[0].volume, 0.25f);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  Seconds(1.5f);  // a clip lasts 1 s unless it loops
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Media, ViewportPointsBecomeRaysFromTheCamera) {
  auto& g = Make("camera");
  g.transform().localPosition = {1.0f, 2.0f, 3.0f};
  // The turn makes forward differ from the default axis, so a ray that ignored the camera's
  // rotation would fail below.
  g.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  auto& cam = g.AddComponent<media::Camera>();
  const engine::Ray centre = cam.ViewportPointToRay({0.5f, 0.5f, 0.0f});
  EXPECT_NEAR(glm::length(centre.origin - engine::Vector3(1, 2, 3)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(centre.direction - g.transform().forward()), 0.0f, 1e-5f);
  // The top edge of the view is half the field of view above the centre.
  const engine::Ray top = cam.ViewportPointToRay({0.5f, 1.0f, 0.0f});
  // The dot product of two unit directions is the cosine of the angle between them; acos gives
  // radians, while fieldOfView is compared in degrees.
  const float angle = std::acos(glm::dot(top.direction, centre.direction)) * engine::math::kRad2Deg;
  EXPECT_NEAR(angle, cam.fieldOfView / 2.0f, 1e-3f);
  EXPECT_GT(top.direction.y, 0.0f);
}

TEST_F(Media, TheMainCameraIsTheOneTaggedMainCamera) {
  // An untagged camera is already there, so the null below shows that main() does not fall back to
  // just any camera.
  Make("other").AddComponent<media::Camera>();
  EXPECT_EQ(media::Camera::main(), nullptr);
  auto& main = Make("main");
  main.tag = "MainCamera";
  auto& cam = main.AddComponent<media::Camera>();
  EXPECT_EQ(media::Camera::main(), &cam);
}

namespace gz {
namespace {

// A clip played every frame (as an enemy's idle loop is) is one entry, not one per frame.
TEST(AnimationPlay, AClipPlayedAgainInARowKeepsOneEntry) {
  platform::engine::Engine run;
  auto& animation = platform::engine::GameObject::Create("a").AddComponent<platform::media::Animation>();
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(animation.Play("Idle"));
  EXPECT_TRUE(animation.Play("Death"));
  EXPECT_TRUE(animation.Play("Idle"));
  // Only a play that repeats the one directly before it is merged: the second Idle comes after
  // Death and gets its own entry.
  EXPECT_EQ(animation.played, (std::vector<std::string>{"Idle", "Death", "Idle"}));
  EXPECT_FALSE(animation.Play(""));
}

}  // namespace
}  // namespace gz

// A loop on a source that is switched off, by the component or by its object, is silent; switched on
// again, only a play-on-awake source starts over.
TEST_F(Media, ADisabledLoopStopsAndOnlyPlayOnAwakeStartsAgain) {
  auto& log = engine.GetModule<media::SoundLog>();
  media::AudioClip& clip = media::AudioClip::Get("loop");
  for (const bool byObject : {false, true}) {
    for (const bool onAwake : {false, true}) {
      SCOPED_TRACE(testing::Message() << "by object " << byObject << ", play on awake " << onAwake);
      log.Clear();
      engine::GameObject& g = Make("music");
      // The object stays inactive until clip, loop and playOnAwake are set, so that switching it
      // on is what starts a play-on-awake source.
      g.SetActive(false);
      auto& source = g.AddComponent<media::AudioSource>();
      source.clip = &clip;
      source.loop = true;
      source.playOnAwake = onAwake;
      g.SetActive(true);
      if (!onAwake) source.Play();
      ASSERT_TRUE(source.isPlaying());
      auto enable = [&](bool on) { byObject ? g.SetActive(on) : source.SetEnabled(on); };
      enable(false);
      EXPECT_FALSE(source.isPlaying());
      Frames(2);
      enable(true);
      EXPECT_EQ(source.isPlaying(), onAwake);
      // The first play is one entry in every case; a play-on-awake source adds a second when it is
      // switched back on.
      EXPECT_EQ(log.played.size(), onAwake ? 2u : 1u);
    }
  }
}
