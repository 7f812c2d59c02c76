/*
 * Pins the state of a new OsServices: the network is reachable, nothing has been requested of the
 * app yet, and headless is on, so links start no program.
 */
#include "platform/os/OsServices.h"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

TEST(OsServices, DefaultsOfARun) {
  const OsServices os;
  EXPECT_TRUE(os.network.IsReachable());
  EXPECT_EQ(os.app.targetFrameRate, -1);
  EXPECT_EQ(os.app.screenWidth, 1280);
  EXPECT_EQ(os.app.screenHeight, 720);
  EXPECT_FLOAT_EQ(os.app.dpi, 160.0f);
  EXPECT_FALSE(os.app.LastResolution());
  EXPECT_FALSE(os.app.QuitRequested());
  EXPECT_EQ(os.app.GarbageCollections(), 0);
  EXPECT_TRUE(os.links.headless);
}

}  // namespace
}  // namespace platform::os
