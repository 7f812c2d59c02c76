/*
 * Stores every requested resolution and fullscreen mode, but keeps the old screen size unless both
 * dimensions are positive.
 */
#include "platform/os/AppSettings.h"

namespace platform::os {

void AppSettings::SetResolution(int width, int height, bool fullscreenMode) {
  lastResolution = Resolution{width, height, fullscreenMode};
  fullscreen = fullscreenMode;
  if (width > 0 && height > 0) {
    screenWidth = width;
    screenHeight = height;
  }
}

}  // namespace platform::os
