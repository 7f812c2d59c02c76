/*
 * Checks that AppSettings acts as a recorder: requests to resize, collect garbage or quit are
 * stored for the caller to read back. The screen fields follow a resolution request only when its
 * size is usable, while the last request is kept exactly as given.
 */
#include "platform/os/AppSettings.h"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

TEST(AppSettings, SetResolutionRecordsTheLastCallAndKeepsAPositiveSize) {
  AppSettings app;
  app.SetResolution(960, 540, false);
  EXPECT_EQ(app.screenWidth, 960);
  EXPECT_EQ(app.screenHeight, 540);
  EXPECT_FALSE(app.fullscreen);
  app.SetResolution(0, -3, true);  // recorded, but the screen keeps a usable size
  // ASSERT ends the test here on failure, since the lines below dereference the result.
  ASSERT_TRUE(app.LastResolution());
  EXPECT_EQ(app.LastResolution()->width, 0);
  EXPECT_EQ(app.LastResolution()->height, -3);
  EXPECT_TRUE(app.LastResolution()->fullscreen);
  EXPECT_EQ(app.screenWidth, 960);
  EXPECT_EQ(app.screenHeight, 540);
}

TEST(AppSettings, CountsRuntimeRequests) {
  AppSettings app;
  app.CollectGarbage();
  app.CollectGarbage();
  app.Quit();
  EXPECT_EQ(app.GarbageCollections(), 2);
  EXPECT_TRUE(app.QuitRequested());
}

}  // namespace
}  // namespace platform::os
