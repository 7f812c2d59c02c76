#include "platform/media/AnimationClip.h"

#include "platform/engine/Reflection.h"

namespace platform::media {

engine::Transform* AnimationClip::Target() const {
  return path.empty() ? &transform() : transform().Find(path);
}

namespace {
const bool bound = engine::Bind<AnimationClip>("AnimationClip")
                       .Field("clipName", &AnimationClip::clipName)
                       .Field("parameter", &AnimationClip::parameter)
                       .Field("value", &AnimationClip::value)
                       .Field("path", &AnimationClip::path)
                       .Field("length", &AnimationClip::length)
                       .Field("unscaledTime", &AnimationClip::unscaledTime)
                       .Field("offset", &AnimationClip::offset)
                       .Field("rotation", &AnimationClip::rotation)
                       .Field("scale", &AnimationClip::scale)
                       .Field("fromStart", &AnimationClip::fromStart)
                       .Field("startOffset", &AnimationClip::startOffset);
}  // namespace

}  // namespace platform::media
