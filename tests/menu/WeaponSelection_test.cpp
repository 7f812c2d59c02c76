/*
 * Checks which model the preview shows for the weapon number stored in Rifle. Each case builds a
 * root with 18 model children, stores the number, runs one frame and then looks at every model and
 * at the name label.
 */
#include "menu/WeaponSelection.h"

#include <gtest/gtest.h>

#include "platform/engine/PlayerPrefs.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;

struct PreviewCase {
  int rifle;
  int shown;  // -1: no model
};
class WeaponSelectionTest : public SceneFixture, public ::testing::WithParamInterface<PreviewCase> {};

// One model per weapon: weapon 17 has a slot of its own after the sniper rifles, and a number
// without a weapon shows none.
TEST_P(WeaponSelectionTest, ShowsTheModelOfTheWeaponInRifle) {
  auto& root = Make("gun1");
  auto& preview = root.AddComponent<WeaponSelection>();
  auto& label = Make("text").AddComponent<platform::ui::Text>();
  // A number without a weapon must leave this text as it is, while a valid one replaces it with
  // the model's name.
  label.text = "before";
  preview.text = engine::Ref<platform::ui::Text>(&label);
  for (int i = 0; i < 18; ++i) preview.weapons.emplace_back(&Make("model" + std::to_string(i), &root));
  engine::PlayerPrefs::SetInt("Rifle", GetParam().rifle);
  Frames(1);
  for (int i = 0; i < 18; ++i)
    EXPECT_EQ(preview.weapons[static_cast<std::size_t>(i)]->activeSelf(), i == GetParam().shown) << i;
  EXPECT_EQ(label.text, GetParam().shown < 0 ? "before" : "model" + std::to_string(GetParam().shown));
}

// The slots are packed without the number gaps: 7 is slot 6, 11 is slot 7, 16 is slot 12 and 21 is
// slot 13.
INSTANTIATE_TEST_SUITE_P(Numbers, WeaponSelectionTest,
                         ::testing::Values(PreviewCase{1, 0}, PreviewCase{7, 6}, PreviewCase{11, 7},
                                           PreviewCase{16, 12}, PreviewCase{17, 17}, PreviewCase{21, 13},
                                           PreviewCase{24, 16}, PreviewCase{0, -1}, PreviewCase{9, -1},
                                           PreviewCase{18, -1}, PreviewCase{99, -1}));

}  // namespace
}  // namespace gz::test
