/*
 * Checks that asking for a permission and holding it are separate things. Request adds to a list,
 * repeats included, and grants nothing, while Grant and Revoke change what IsGranted reports for
 * the name they are given.
 */
#include "platform/os/Permissions.h"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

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
