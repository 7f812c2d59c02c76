#pragma once
#include "platform/os/AppSettings.h"
#include "platform/os/Clock.h"
#include "platform/os/Links.h"
#include "platform/os/Network.h"
#include "platform/os/Permissions.h"

namespace platform::os {

// What the operating system gives the game, owned by the engine for one run.
struct OsServices {
  Clock clock;
  Network network;
  AppSettings app;
  Permissions permissions;
  Links links;
};

}  // namespace platform::os
