/*
 * Eases a transform from one pose to another over a clip's length. Play fixes both ends of the
 * motion once, and Advance blends between them each frame until the end is reached. End poses are
 * measured from the target's remembered rest pose, not from where it stands, so replaying a clip
 * does not push it further away.
 */
#include "platform/media/ClipPlayer.h"

#include <algorithm>

namespace platform::media {

// A UI element yields only its anchored position; angles and scale get fixed defaults, and Write
// leaves them alone.
ClipPlayer::Pose ClipPlayer::Read(const engine::Transform& target) {
  if (engine::Vector2 anchored; uiPlacement.read && uiPlacement.read(target.gameObject(), anchored))
    return {{anchored.x, anchored.y, 0.0f}, engine::Vector3(0.0f), engine::Vector3(1.0f)};
  return {target.localPosition, target.localEulerAngles(), target.localScale};
}

void ClipPlayer::Write(engine::Transform& target, const Pose& pose) {
  if (engine::Vector2 anchored; uiPlacement.read && uiPlacement.read(target.gameObject(), anchored)) {
    uiPlacement.write(target.gameObject(), {pose.position.x, pose.position.y});
    return;
  }
  target.localPosition = pose.position;
  target.localScale = pose.scale;
  // Through the setter, so caches of placements (the physics world's) see the move.
  target.SetLocalEulerAngles(pose.angles);
}

// The reference points into rests and may dangle once another target is added, so Play copies the
// pose.
ClipPlayer::Pose& ClipPlayer::RestOf(engine::Transform& t) {
  std::erase_if(rests, [](const Rest& r) { return !r.target; });
  for (Rest& r : rests)
    if (r.target.Get() == &t) return r.pose;
  rests.push_back({engine::Ref<engine::Transform>(&t), Read(t)});
  return rests.back().pose;
}

void ClipPlayer::Play(AnimationClip* clip) {
  if (clip == current.Get()) return;
  current = engine::Ref<AnimationClip>(clip);
  elapsed = 0.0f;
  inMotion = false;
  engine::Transform* t = clip ? clip->Target() : nullptr;
  target = engine::Ref<engine::Transform>(t);
  if (!t) return;
  // Must come before any Write, or a moved pose would be remembered as rest. With rest x 5 and
  // offset 10, every play ends at 15.
  const Pose rest = RestOf(*t);
  const Pose now = Read(*t);
  from = clip->fromStart ? Pose{rest.position + clip->startOffset, rest.angles, rest.scale} : now;
  to = {rest.position + clip->offset, rest.angles + clip->rotation, rest.scale * clip->scale};
  // From the start pose the first frame already shows the motion begun, not the old place.
  if (clip->fromStart) Write(*t, from);
  // A target already at its end pose is never set in motion.
  inMotion = from.position != to.position || from.angles != to.angles || from.scale != to.scale;
}

void ClipPlayer::Advance(float scaled, float unscaled) {
  if (!inMotion) return;
  AnimationClip* clip = current.Get();
  engine::Transform* t = target.Get();
  if (!clip || !t) {
    inMotion = false;
    return;
  }
  elapsed += clip->unscaledTime ? unscaled : scaled;
  // A clip of zero or negative length jumps to its end on the first frame.
  const float k = clip->length > 0.0f ? std::clamp(elapsed / clip->length, 0.0f, 1.0f) : 1.0f;
  // A quarter of the way in time, k = 0.25 gives e = 0.156, a slow start.
  const float e = k * k * (3.0f - 2.0f * k);  // eased in and out
  // Angles blend as plain numbers, so a rotation of 360 makes a full turn.
  Write(*t, {from.position + (to.position - from.position) * e, from.angles + (to.angles - from.angles) * e,
             from.scale + (to.scale - from.scale) * e});
  if (k >= 1.0f) inMotion = false;
}

}  // namespace platform::media
