#pragma once
#include <osg/Geode>
#include <osg/ref_ptr>

#include "platform/engine/Engine.h"

namespace gz::app::desktop {

// The tracers and impact marks of shots in the 3D view, drawn from the weapons' effect records: a
// tracer shows for a moment, an impact mark fades over its second. The game never reads them.
class ShotMarks {
 public:
  static constexpr float kTracerSeconds = 0.08f;
  static constexpr float kImpactSize = 0.12f;  // metres across

  ShotMarks();
  [[nodiscard]] osg::Node* node() const { return geode.get(); }
  void Sync(platform::engine::Engine& engine, const platform::engine::Vector3& eye);

 private:
  osg::ref_ptr<osg::Geode> geode;
};

}  // namespace gz::app::desktop
