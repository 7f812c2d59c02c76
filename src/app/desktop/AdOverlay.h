#pragma once
#include "app/desktop/Sketch.h"
#include "app/desktop/UiLayout.h"
#include "platform/sdk/SimulatedAdMediation.h"

namespace gz::app::desktop {

// The ad simulation on screen. A rewarded video is an overlay counting down its seconds with a
// close button: closing it early pays nothing, watching it to the end pays out by the simulation's
// own clock (its window mode), as the SDK would. An interstitial is an overlay with a close button,
// a native banner a strip at the anchor the game asked for. Only the window's picture and clicks;
// what is filled and paid stays with the simulation.
class AdOverlay {
 public:
  // A video or an interstitial on screen covers the game and takes every click and tap.
  [[nodiscard]] static bool Covers(const platform::sdk::SimulatedAdMediation& ads);
  [[nodiscard]] static PixelRect CloseButton(int width, int height);
  // The strip of a banner at a screen anchor (0 top left … 6 bottom right).
  [[nodiscard]] static PixelRect BannerStrip(int anchor, int width, int height);

  static void Draw(const platform::sdk::SimulatedAdMediation& ads, int width, int height, Sketch& out);
  // A click or tap at (x, y), bottom-left origin: true when an overlay took it.
  static bool Press(platform::sdk::SimulatedAdMediation& ads, float x, float y, int width, int height);
};

}  // namespace gz::app::desktop
