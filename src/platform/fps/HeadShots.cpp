/*
 * Adds a positive head-shot count to the stored total, with an add that stops at the limit instead
 * of wrapping.
 */
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/EnemyTarget.h"
#include "platform/store/Saturating.h"

namespace platform::fps {

void CountHeadShots(int count) {
  if (count <= 0) return;
  engine::PlayerPrefs::SetInt("HeadShots",
                              store::SaturatingAdd(engine::PlayerPrefs::GetInt("HeadShots"), count));
}

}  // namespace platform::fps
