/*
 * Runs GameSound for a single frame against four states of the stored "Sound" preference and
 * checks whether the music object it was given is still active. The preference is written before
 * the frame is stepped, so the component finds it in place.
 */
#include "level/GameSound.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/PlayerPrefs.h"

namespace gz::test {
namespace {

// The pair holds the stored value, where nullopt means nothing is written, and the expected active
// state. The 2 case shows that non-zero values other than 1 also keep the music on.
class SoundSetting : public ::testing::TestWithParam<std::pair<std::optional<int>, bool>> {};

TEST_P(SoundSetting, HidesTheMusicOnlyWhenSoundIsOffOrUnset) {
  platform::engine::Engine engine;
  if (GetParam().first) platform::engine::PlayerPrefs::SetInt("Sound", *GetParam().first);
  auto& music = platform::engine::GameObject::Create("music");
  platform::engine::GameObject::Create("GameSound").AddComponent<GameSound>().music = &music;
  engine.StepFrames(1);
  EXPECT_EQ(music.activeSelf(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Values, SoundSetting,
                         ::testing::Values(std::pair<std::optional<int>, bool>{std::nullopt, false},
                                           std::pair<std::optional<int>, bool>{0, false},
                                           std::pair<std::optional<int>, bool>{1, true},
                                           std::pair<std::optional<int>, bool>{2, true}));

}  // namespace
}  // namespace gz::test
