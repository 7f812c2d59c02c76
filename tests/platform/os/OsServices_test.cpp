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

TEST(AppSettings, SetResolutionRecordsTheLastCallAndKeepsAPositiveSize) {
  AppSettings app;
  app.SetResolution(960, 540, false);
  EXPECT_EQ(app.screenWidth, 960);
  EXPECT_EQ(app.screenHeight, 540);
  EXPECT_FALSE(app.fullscreen);
  app.SetResolution(0, -3, true);  // recorded, but the screen keeps a usable size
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

TEST(Permissions, RequestDoesNotGrant) {
  Permissions permissions;
  permissions.Request("android.permission.READ_PHONE_STATE");
  permissions.Request("android.permission.READ_PHONE_STATE");
  EXPECT_FALSE(permissions.IsGranted("android.permission.READ_PHONE_STATE"));
  EXPECT_EQ(permissions.Requests().size(), 2u);
  permissions.Grant("android.permission.READ_PHONE_STATE");
  EXPECT_TRUE(permissions.IsGranted("android.permission.READ_PHONE_STATE"));
  EXPECT_FALSE(permissions.IsGranted("android.permission.CAMERA"));
  permissions.Revoke("android.permission.READ_PHONE_STATE");
  EXPECT_FALSE(permissions.IsGranted("android.permission.READ_PHONE_STATE"));
}

}  // namespace
}  // namespace platform::os
