/*
 * Steps a player body frame by frame while buttons are set on the input bridge beside it, and
 * checks the jump's arc and the crouch state. The body reads the bridge during a frame, so a
 * button set here has no effect until the next Frames call.
 */
#include "platform/fps/PlayerBody.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/fps/InputBridge.h"
#include "support/SceneFixture.h"

namespace platform::fps {
namespace {

struct PlayerBodyTest : gz::test::SceneFixture {
  engine::GameObject& player = Make("Player");
  InputBridge& input = player.AddComponent<InputBridge>();
  PlayerBody& body = player.AddComponent<PlayerBody>();
  PlayerBodyTest() { player.transform().SetPosition({0.0f, 1.0f, 0.0f}); }
};

// A held "Jump" is one jump: up, and down to where it took off, back on the ground.
TEST_F(PlayerBodyTest, JumpLeavesTheGroundOnceAndLandsWhereItTookOff) {
  input.SetButton(InputBridge::Button::Jump, true);
  Frames(1);
  EXPECT_FALSE(body.onGround);
  float top = 0.0f;
  // Jump stays held all through, so a body that jumped again on landing could be off the ground at
  // the end.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    top = std::max(top, player.transform().position().y);
  }
  // The peak of a throw is v² / 2g above the take-off height of 1; the tolerance covers sampling
  // once a frame.
  EXPECT_NEAR(top, 1.0f + PlayerBody::kJumpSpeed * PlayerBody::kJumpSpeed / (2 * PlayerBody::kGravity),
              0.05f);
  EXPECT_TRUE(body.onGround);
  EXPECT_NEAR(player.transform().position().y, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(body.jumpHeight, 0.0f);
  input.SetButton(InputBridge::Button::Jump, false);
  body.prone = true;  // no jump from lying down
  input.SetButton(InputBridge::Button::Jump, true);
  Frames(1);
  EXPECT_TRUE(body.onGround);
}

TEST_F(PlayerBodyTest, CrouchFollowsItsButtonAndLeavesADirectlySetStateAlone) {
  body.crouched = true;  // set by the scene
  Frames(3);
  EXPECT_TRUE(body.crouched);
  // The button was up already, so this is no release and must not clear the scene's crouch.
  input.SetButton(InputBridge::Button::Crouch, false);
  Frames(1);
  EXPECT_TRUE(body.crouched);
  input.SetButton(InputBridge::Button::Crouch, true);
  body.crouched = false;
  Frames(1);
  EXPECT_TRUE(body.crouched);
  input.SetButton(InputBridge::Button::Crouch, false);
  Frames(1);
  EXPECT_FALSE(body.crouched);
}

}  // namespace
}  // namespace platform::fps
