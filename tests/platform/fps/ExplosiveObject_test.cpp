#include "platform/fps/ExplosiveObject.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Reflection.h"
#include "platform/fps/MineExplosion.h"
#include "support/SceneFixture.h"

namespace platform::fps {
namespace {
using engine::GameObject;
using engine::Reflection;

class ExplosiveObjectTest : public gz::test::SceneFixture {
 protected:
  // A prop of the named bound class, as a scene file would add it.
  ExplosiveObject& Prop(const std::string& className) {
    GameObject& g = Make(className);
    if (className == "MineExplosion") return g.AddComponent<MineExplosion>();
    return g.AddComponent<ExplosiveObject>();
  }
};

// A barrel takes hits until its 30 points run out; a mine goes off at the first hit. Both are
// the same prop under their own bound names.
TEST_F(ExplosiveObjectTest, TheMineGoesOffAtTheFirstHitTheBarrelWhenItsPointsRunOut) {
  struct Case {
    const char* className;
    float hit;
    bool blownUp;
  };
  for (const Case& c : {Case{"ExplosiveObject", 1.0f, false}, Case{"ExplosiveObject", 29.0f, false},
                        Case{"ExplosiveObject", 30.0f, true}, Case{"MineExplosion", 1.0f, true},
                        Case{"MineExplosion", 0.0f, false}, Case{"MineExplosion", -5.0f, false}}) {
    SCOPED_TRACE(std::string(c.className) + " hit " + std::to_string(c.hit));
    ExplosiveObject& prop = Prop(c.className);
    EXPECT_EQ(Reflection::ClassName(prop), c.className);
    ASSERT_TRUE(Reflection::Call(&prop, "ApplyDamage", c.hit));
    EXPECT_EQ(prop.exploded, c.blownUp);
    Frames(1);
    EXPECT_EQ(GameObject::Find(c.className) == nullptr, c.blownUp);
    if (GameObject* left = GameObject::Find(c.className)) engine::Destroy(*left);
    Frames(1);
  }
}

TEST_F(ExplosiveObjectTest, BothBoundNamesCarryTheSameFieldsWithTheirOwnHitPoints) {
  ExplosiveObject& barrel = Prop("ExplosiveObject");
  ExplosiveObject& mine = Prop("MineExplosion");
  EXPECT_EQ(Reflection::Get(&barrel, "hitPoints"), engine::Value(30.0f));
  EXPECT_EQ(Reflection::Get(&mine, "hitPoints"), engine::Value(1.0f));
  for (const char* field : {"hitPoints", "blastRadius", "blastDamage", "exploded"}) {
    EXPECT_NE(Reflection::MemberOf(&barrel, field), nullptr) << field;
    EXPECT_NE(Reflection::MemberOf(&mine, field), nullptr) << field;
  }
}

}  // namespace
}  // namespace platform::fps
