#pragma once

namespace gz {

// How a hit shows on screen: filled in by scenes, read by no code.
struct OnHit {
  float fadeSpeed = 0.1f;
  float onHitAlpha = 1.0f;
  float duration = 1.0f;
};

}  // namespace gz
