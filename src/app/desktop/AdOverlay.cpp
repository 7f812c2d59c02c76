/*
 * Paints the simulated ads over the game and turns presses on them into calls on the simulation.
 * Nothing is stored here: each call works out its rectangles afresh from the window size and asks
 * the simulation what is showing. Draw and Press take the close button from the same function, so
 * the spot that reacts is the spot that is drawn. Coordinates are pixels with y growing upwards.
 */
#include "app/desktop/AdOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace gz::app::desktop {
namespace sdk = platform::sdk;
using platform::engine::Color;

namespace {
constexpr Color kCurtain{0.02f, 0.02f, 0.03f, 0.96f};
constexpr Color kCard{0.16f, 0.18f, 0.24f, 1.0f};
constexpr Color kClose{0.8f, 0.2f, 0.15f, 1.0f};
constexpr Color kBanner{0.85f, 0.85f, 0.8f, 0.95f};
constexpr Color kInk{0.1f, 0.1f, 0.12f, 1.0f};
constexpr float kBannerWidth = 728.0f, kBannerHeight = 90.0f;  // reference-canvas units

// Reference-canvas units to pixels: the whole 1280×720 canvas fits the window.
float Scale(int width, int height) {
  // The tighter side decides: 1920×1080 gives 1.5, while 1280×1440 gives 1, not 2. The floor keeps
  // sizes above zero for a window of no width or height.
  return std::max(0.01f, std::min(static_cast<float>(width) / 1280.0f, static_cast<float>(height) / 720.0f));
}
}  // namespace

// A banner does not count, so with only a banner up Press leaves the click to the game.
bool AdOverlay::Covers(const sdk::SimulatedAdMediation& ads) {
  return ads.RewardedShowing() || ads.InterstitialShowing();
}

// Top right corner. At 1280×720 the scale is 1 and the button spans x 1192 to 1256 and y 632 to
// 696.
PixelRect AdOverlay::CloseButton(int width, int height) {
  const float s = Scale(width, height), size = 64 * s, margin = 24 * s;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  return {w - margin - size, h - margin - size, w - margin, h - margin};
}

PixelRect AdOverlay::BannerStrip(int anchor, int width, int height) {
  const float s = Scale(width, height), bw = kBannerWidth * s, bh = kBannerHeight * s;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // 0-2 along the top, 3 the centre, 4-6 along the bottom; left, centre, right.
  const int column = anchor == 3 ? 1 : anchor < 3 ? anchor : anchor - 4;
  // Anchor 5 at 1280×720 is column 1 of the bottom row: x0 = (1280 - 728) / 2 = 276 and y0 = 0, so
  // the strip ends at x 1004 and y 90.
  const float x0 = column == 0 ? 0.0f : column == 1 ? (w - bw) / 2 : w - bw;
  const float y0 = anchor < 3 ? h - bh : anchor == 3 ? (h - bh) / 2 : 0.0f;
  return {x0, y0, x0 + bw, y0 + bh};
}

// The order of the calls is the stacking order: banner, curtain, card, texts, and the close button
// last so that it stays visible.
void AdOverlay::Draw(const sdk::SimulatedAdMediation& ads, int width, int height, Sketch& out) {
  const float s = Scale(width, height), w = static_cast<float>(width), h = static_cast<float>(height);
  if (const auto& banner = ads.Banner()) {
    const PixelRect strip = BannerStrip(banner->anchor, width, height);
    out.Add(strip, kBanner);
    out.Say("AD", strip.x0 + 30 * s, (strip.y0 + strip.y1) / 2, 22 * s, kInk);
    out.Say(fmt::format("native banner {}", banner->unit), (strip.x0 + strip.x1) / 2,
            (strip.y0 + strip.y1) / 2, 20 * s, kInk);
  }
  if (!Covers(ads)) return;
  out.Add({0, 0, w, h}, kCurtain);
  const PixelRect card{w / 2 - 400 * s, h / 2 - 200 * s, w / 2 + 400 * s, h / 2 + 200 * s};
  out.Add(card, kCard);
  // Should both kinds be showing, the video wins here and in Press alike, so the button closes the
  // ad that is drawn.
  if (ads.RewardedShowing()) {
    // Rounded up for display: with 0.2 s left it still reads 1, and 0 appears only once the full
    // length has been shown.
    const double left = std::max(0.0, sdk::SimulatedAdMediation::kVideoSeconds - ads.RewardedSecondsShown());
    out.Say("REWARDED VIDEO", w / 2, h / 2 + 90 * s, 44 * s);
    out.Say(fmt::format("reward in {} s", static_cast<int>(std::ceil(left))), w / 2, h / 2, 32 * s);
    out.Say("closing now gives no reward", w / 2, h / 2 - 80 * s, 22 * s, {0.8f, 0.8f, 0.8f, 1.0f});
    // The progress of the video along the card's foot.
    const double done =
        std::clamp(ads.RewardedSecondsShown() / sdk::SimulatedAdMediation::kVideoSeconds, 0.0, 1.0);
    // Halfway through the video the bar is 400 of the card's 800 units wide; the clamp keeps it
    // inside the card.
    out.Add({card.x0, card.y0, card.x0 + card.width() * static_cast<float>(done), card.y0 + 10 * s},
            {0.95f, 0.7f, 0.15f, 1.0f});
  } else {
    out.Say("ADVERTISEMENT", w / 2, h / 2 + 40 * s, 44 * s);
    out.Say("close it to go on", w / 2, h / 2 - 40 * s, 24 * s, {0.8f, 0.8f, 0.8f, 1.0f});
  }
  const PixelRect close = CloseButton(width, height);
  out.Add(close, kClose);
  out.Say("X", (close.x0 + close.x1) / 2, (close.y0 + close.y1) / 2, 36 * s);
}

// Once an ad covers the window the press is taken even if it misses the button, so it cannot reach
// the game underneath.
bool AdOverlay::Press(sdk::SimulatedAdMediation& ads, float x, float y, int width, int height) {
  if (!Covers(ads)) return false;
  if (CloseButton(width, height).Contains(x, y)) {
    if (ads.RewardedShowing())
      ads.CloseVideo();
    else
      ads.SimulateInterstitialClosed();
  }
  return true;
}

}  // namespace gz::app::desktop
