// The per-level switch of terminal objects: each level's row, in order, and nothing elsewhere.
#include "world/DoorLocking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
using platform::engine::GameObject;
using platform::engine::PlayerPrefs;

// An empty `active` means that the level switches nothing on.
struct Row {
  int level;
  std::vector<std::string> active;  // "T3" is Terminals[3], "U1" is U_RAW[1]
};

class DoorLockingTest : public SceneFixture, public ::testing::WithParamInterface<Row> {
 protected:
  // Stores the level before the component is added, so that its start finds it, and returns the
  // names of what one frame switched on. The default 20 terminals and 6 raw objects reach the
  // highest indices in the rows, T19 and U5.
  std::vector<std::string> ActiveAfterStart(int level, int terminals = 20, int raw = 6) {
    PlayerPrefs::SetInt("LevelCount", level);
    auto& locking = Make("DoorLocking1").AddComponent<DoorLocking>();
    std::vector<GameObject*> all;
    std::vector<std::string> names;
    auto fill = [&](auto& array, std::string_view prefix, int count) {
      for (int i = 0; i < count; ++i) {
        GameObject& g = Make(std::string(prefix) + std::to_string(i));
        // Off to begin with, so that an object found active after the frame was switched on by the
        // component.
        g.SetActive(false);
        array.emplace_back(&g);
        all.push_back(&g);
      }
    };
    fill(locking.Terminals, "T", terminals);
    fill(locking.U_RAW, "U", raw);
    Frames(1);
    EXPECT_EQ(locking.levelNumber, level);
    // Names come out in creation order, T before U. The short-array test relies on this, as it
    // compares without sorting.
    for (GameObject* g : all)
      if (g->activeSelf()) names.push_back(g->name);
    return names;
  }
};

TEST_P(DoorLockingTest, SwitchesOnTheLevelsRow) {
  std::vector<std::string> want = GetParam().active;
  std::vector<std::string> got = ActiveAfterStart(GetParam().level);
  // Row 14 lists U5 before T8 while the helper returns T8 first, so both sides are sorted and only
  // the set of names counts.
  std::sort(want.begin(), want.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Levels, DoorLockingTest,
                         ::testing::Values(Row{1, {"U0"}}, Row{2, {"T0", "T1"}}, Row{3, {}}, Row{4, {"T2"}},
                                           Row{5, {"T3", "T5"}}, Row{6, {}}, Row{7, {"U1", "U2", "U3", "U4"}},
                                           Row{8, {"T16", "T17", "T18", "T19"}}, Row{9, {"T6", "T7"}},
                                           Row{10, {}}, Row{11, {"T12", "T13"}}, Row{12, {}},
                                           Row{13, {"T14"}}, Row{14, {"U5", "T8"}}, Row{15, {"T10"}},
                                           Row{16, {}}, Row{17, {}}, Row{18, {"T8", "T9"}},
                                           Row{19, {"T7", "T8", "T9", "T10", "T11"}}, Row{20, {}}, Row{0, {}},
                                           Row{999, {}}));

TEST_F(DoorLockingTest, ShortArraysSwitchOnWhatTheyHave) {
  // Level 8 wants T16 to T19, but 18 terminals end at T17, so only the first two can be switched
  // on.
  const std::vector<std::string> got = ActiveAfterStart(8, /*terminals=*/18, /*raw=*/0);
  EXPECT_EQ(got, (std::vector<std::string>{"T16", "T17"}));
}

}  // namespace
}  // namespace gz::test
