/*
 * These tests check what the desktop speakers make audible, from the samples they mix, and that
 * the synth has a voice for the game's clip names. The fixture hooks a Speakers object into the
 * engine's sound log and gives one source a looping music clip. A test changes the source, the
 * listener or the scene, then calls Peak, which syncs the speakers with the engine and pulls the
 * next stretch of sound. Each pull moves playback on, so tests that compare loudness restart the
 * clip first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/desktop/SdlAudio.h"
#include "app/desktop/Synth.h"
#include "platform/media/Renderer.h"
#include "support/SceneFixture.h"

namespace {
namespace engine = platform::engine;
namespace media = platform::media;
using namespace gz::app::desktop;

// Speakers without a device: the test pulls the mix as the device's callback would.
struct SpeakersFixture : gz::test::SceneFixture {
  Speakers speakers;
  media::AudioSource* source = nullptr;

  void SetUp() override {
    engine.GetModule<media::SoundLog>().output = &speakers;
    source = &Make("music").AddComponent<media::AudioSource>();
    source->clip = &media::AudioClip::Get("menuMusic");
    source->loop = true;
  }

  // The loudest sample of the next tenth of a second, after the frame's sync.
  int Peak() {
    speakers.Sync(engine);
    // Two interleaved channels of 4410 frames each, hence 8820 samples.
    std::vector<std::int16_t> out(2 * 4410);
    speakers.Mix(out.data(), 4410);
    int peak = 0;
    for (std::int16_t v : out) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
  }
};

TEST_F(SpeakersFixture, ALoopIsHeardAtTheListenerVolumeAndNotOnceMutedOrDisabled) {
  source->Play();
  const int full = Peak();
  EXPECT_GT(full, 500);
  Seconds(3);  // a loop outlasts its clip
  EXPECT_GT(Peak(), 500);
  media::AudioListener::SetVolume(0.5f);
  source->Play();  // from the start again, to hear the same samples
  // Half the volume halves the peak; the tolerance of 2 absorbs rounding to whole samples and the
  // integer division.
  EXPECT_NEAR(Peak(), full / 2, 2);
  media::AudioListener::SetVolume(0);
  EXPECT_EQ(Peak(), 0);
  media::AudioListener::SetVolume(1);
  source->mute = true;
  EXPECT_EQ(Peak(), 0);
  source->mute = false;
  source->Pause();
  EXPECT_EQ(Peak(), 0);
  // No new Play is needed here: a paused loop keeps its place and is heard again.
  source->UnPause();
  EXPECT_GT(Peak(), 500);
  source->gameObject().SetActive(false);
  EXPECT_EQ(Peak(), 0);
  EXPECT_EQ(speakers.voices(), 0u);
  source->gameObject().SetActive(true);  // not play-on-awake: stays quiet
  EXPECT_EQ(Peak(), 0);
}

TEST_F(SpeakersFixture, OneShotsEndWithTheirSoundAndGoWithTheirSource) {
  source->PlayOneShot(&media::AudioClip::Get("clickSound"));
  EXPECT_GT(Peak(), 500);
  // The voice is already gone after the mix that finished it, without another Sync.
  EXPECT_EQ(speakers.voices(), 0u);  // a click is shorter than the mix
  source->PlayOneShot(&media::AudioClip::Get("winSound"));
  EXPECT_GT(Peak(), 500);
  source->SetEnabled(false);
  EXPECT_EQ(Peak(), 0);
  source->SetEnabled(true);
  source->PlayOneShot(&media::AudioClip::Get("winSound"));
  // Nothing is mixed between the play and the destroy, so the silence shows the sound is dropped
  // before any of it is heard.
  engine.Destroy(&source->gameObject());
  Frames(1);
  EXPECT_EQ(Peak(), 0);
}

// A spatial source fades with its distance from the camera; a flat one does not.
TEST_F(SpeakersFixture, AFarSpatialSourceIsQuieter) {
  engine::GameObject& eye = Make("MainCamera");
  eye.tag = "MainCamera";
  eye.AddComponent<media::Camera>();
  source->transform().SetPosition({0.0f, 0.0f, 20.0f});
  struct Case {
    float blend;
    float share;
  };
  // With no spatial blend distance has no effect, so this peak is the reference for the shares
  // below.
  source->spatialBlend = 0.0f;
  source->Play();
  const int flat = Peak();
  // The blend runs from flat to fully spatial: at this distance the spatial share is 0.25, so a
  // blend of 0.5 gives 1 - 0.5 * (1 - 0.25) = 0.625.
  for (const Case& c : {Case{1.0f, 0.25f}, Case{0.5f, 0.625f}, Case{0.0f, 1.0f}}) {
    source->spatialBlend = c.blend;
    source->Play();
    EXPECT_NEAR(Peak(), flat * c.share, 3) << c.blend;
  }
  source->transform().SetPosition({0.0f, 0.0f, 2.0f});  // within full volume
  source->spatialBlend = 1.0f;
  source->Play();
  EXPECT_EQ(Peak(), flat);
}

TEST_F(SpeakersFixture, AClipWithoutASoundIsLoggedOnceAndPlaysSilent) {
  for (int i = 0; i < 3; ++i) source->PlayOneShot(&media::AudioClip::Get("humming"));
  EXPECT_EQ(Peak(), 0);
  const auto& lines = engine.log().Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const auto& l) { return l.text.find("\"humming\"") != std::string::npos; }),
            1);
}

TEST(Synth, TheGamesClipsHaveVoicesThatAreHeard) {
  struct Case {
    const char* clip;
    Voice voice;
  };
  for (const Case& c :
       {Case{"clickSound", Voice::Click}, Case{"bonusSound", Voice::Bonus}, Case{"pickUpSound", Voice::Bonus},
        Case{"M4_fire", Voice::Shot}, Case{"firesnd", Voice::Shot}, Case{"changesnd", Voice::Reload},
        Case{"dialogueAlert", Voice::Alert}, Case{"winSound", Voice::Win}, Case{"doorSound", Voice::Thud},
        Case{"breakSound", Voice::Thud}, Case{"soundfxOpen", Voice::Thud}, Case{"bgMusic", Voice::Music},
        Case{"menuMusic", Voice::Music}}) {
    // An assert, because the samples checked next are those of the expected voice and say nothing
    // about the clip if the mapping differs.
    ASSERT_EQ(VoiceForClip(c.clip), c.voice) << c.clip;
    const std::vector<float>& s = Samples(c.voice);
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::abs(x));
    EXPECT_GT(peak, 0.05f) << c.clip;
    EXPECT_LE(peak, 1.0f) << c.clip;
  }
  EXPECT_EQ(VoiceForClip("humming"), std::nullopt);
}

}  // namespace
