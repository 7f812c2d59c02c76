// The region switch and its border volumes: which spawn groups are live for each region number.
#include "world/RegionSpawning.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/SceneFixture.h"
#include "world/RegionTrigger.h"

namespace gz::test {
namespace {
using platform::engine::GameObject;

class RegionSpawningTest : public SceneFixture {
 protected:
  void Build(int groups) {
    GameObject& root = Make("regionSpawn");
    spawning = &root.AddComponent<RegionSpawning>();
    for (int i = 0; i < groups; ++i) {
      GameObject& g = Make("spawnRegions_" + std::to_string(i + 1), &root);
      spawning->spawnRegions.emplace_back(&g);
    }
    // Far from the borders, so only the forced entries reach them.
    GameObject& body = Make("Player");
    body.tag = "Player";
    body.transform().SetPosition({100.0f, 0.0f, 0.0f});
    player = &body.AddComponent<platform::physics::BoxCollider>();
    GameObject& other = Make("Enemy");
    other.layer = 13;
    other.transform().SetPosition({-100.0f, 0.0f, 0.0f});
    enemy = &other.AddComponent<platform::physics::BoxCollider>();
    Frames(1);
  }
  RegionTrigger& Border(std::string_view tag) {
    GameObject& g = Make("RegionTrigger" + std::to_string(++borders));
    g.tag = std::string(tag);
    g.AddComponent<platform::physics::BoxCollider>().isTrigger = true;
    g.AddComponent<platform::physics::Rigidbody>().isKinematic = true;
    auto& t = g.AddComponent<RegionTrigger>();
    t.regionSpawn = spawning;
    Frames(1);
    return t;
  }
  void Enter(RegionTrigger& t, platform::physics::Collider& body) {
    auto& world = engine.GetModule<platform::physics::PhysicsWorld>();
    world.ForceTriggerEnter(body, *t.GetComponent<platform::physics::Collider>());
    world.ForceTriggerExit(body, *t.GetComponent<platform::physics::Collider>());
  }
  [[nodiscard]] std::vector<bool> Live() const {
    std::vector<bool> out;
    for (const auto& g : spawning->spawnRegions) out.push_back(g->activeSelf());
    return out;
  }

  RegionSpawning* spawning = nullptr;
  platform::physics::Collider* player = nullptr;
  platform::physics::Collider* enemy = nullptr;
  int borders = 0;
};

TEST_F(RegionSpawningTest, APlainBorderStepsForwardThenBack) {
  Build(3);
  RegionSpawning::regionNumber = 7;  // a leftover of the last level: the start resets it
  RegionSpawning& again = Make("second").AddComponent<RegionSpawning>();
  again.spawnRegions = spawning->spawnRegions;
  Frames(1);
  EXPECT_EQ(RegionSpawning::regionNumber, 1);
  EXPECT_EQ(Live(), (std::vector<bool>{false, true, true}));
  RegionTrigger& border = Border("Untagged");
  Enter(border, *player);
  EXPECT_EQ(RegionSpawning::regionNumber, 2);
  EXPECT_EQ(Live(), (std::vector<bool>{true, false, true}));
  Enter(border, *player);
  EXPECT_EQ(RegionSpawning::regionNumber, 1);
  EXPECT_EQ(Live(), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(border.triggerCount, 2);
  // Anything but the player leaves the count and the groups alone.
  Enter(border, *enemy);
  EXPECT_EQ(border.triggerCount, 2);
  EXPECT_EQ(RegionSpawning::regionNumber, 1);
}

TEST_F(RegionSpawningTest, TaggedBordersJumpBetweenFixedRegions) {
  Build(3);
  RegionTrigger& r3 = Border("R3");
  RegionTrigger& r2 = Border("R2");
  Enter(r3, *player);
  EXPECT_EQ(RegionSpawning::regionNumber, 3);
  EXPECT_EQ(Live(), (std::vector<bool>{false, true, false}));  // the last region wakes the one before it
  Enter(r3, *player);
  EXPECT_EQ(RegionSpawning::regionNumber, 1);
  Enter(r2, *player);
  EXPECT_EQ(RegionSpawning::regionNumber, 1);
  Enter(r2, *player);
  EXPECT_EQ(RegionSpawning::regionNumber, 2);
  Enter(r2, *player);
  EXPECT_EQ(RegionSpawning::regionNumber, 1);
}

// A region number the list has no region for switches on only the groups that exist.
TEST_F(RegionSpawningTest, NumbersOutsideTheListActivateOnlyExistingGroups) {
  struct Case {
    int groups;
    int region;
    std::vector<bool> live;
  };
  const Case cases[] = {
      {3, 0, {true, false, false}},                                  // indices -2 and 0
      {3, -4, {false, false, false}}, {3, 4, {false, false, true}},  // indices 2 and 4
      {3, 9, {false, false, false}},  {1, 1, {false}},  // the first region's two groups ahead are missing
      {2, 2, {true, false}},          {4, 3, {false, true, false, true}},
  };
  for (const Case& c : cases) {
    for (auto& object : engine.Objects())
      if (object->IsAlive() && !object->transform().parent()) platform::engine::Destroy(*object);
    Frames(1);
    Build(c.groups);
    RegionSpawning::regionNumber = c.region;
    spawning->UpdateRegionSpawn();
    EXPECT_EQ(Live(), c.live) << c.groups << " groups, region " << c.region;
  }
}

}  // namespace
}  // namespace gz::test
