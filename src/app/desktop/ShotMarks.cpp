/*
 * Rebuilds the picture of recent shots on each Sync: it empties the geode, walks the marks of the
 * weapon effects it finds and turns those still young enough into tracer lines or impact squares.
 * Points and colours are pushed in step, one colour for each vertex, and end up in at most one
 * line and one quad geometry. The render state is set once on the geode, in the constructor, and
 * so applies to whatever Sync adds.
 */
#include "app/desktop/ShotMarks.h"

#include <algorithm>
#include <cmath>
#include <osg/BlendFunc>
#include <osg/Depth>
#include <osg/Geometry>
#include <osg/LineWidth>

#include "platform/fps/WeaponEffects.h"

namespace gz::app::desktop {
namespace engine = platform::engine;
using platform::fps::WeaponEffects;

namespace {
osg::Vec3 ToOsg(const engine::Vector3& v) {
  return {v.x, v.y, v.z};
}
}  // namespace

ShotMarks::ShotMarks() : geode(new osg::Geode) {
  osg::StateSet* s = geode->getOrCreateStateSet();
  s->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  s->setMode(GL_BLEND, osg::StateAttribute::ON);
  s->setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
  s->setAttributeAndModes(new osg::Depth(osg::Depth::LESS, 0.0, 1.0, false));  // seen through each other
  s->setAttributeAndModes(new osg::LineWidth(2.0f));
  s->setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
}

void ShotMarks::Sync(engine::Engine& e, const engine::Vector3& eye) {
  geode->removeDrawables(0, geode->getNumDrawables());
  const float now = engine::Time::time();
  osg::ref_ptr<osg::Vec3Array> lines = new osg::Vec3Array, quads = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec4Array> lineColours = new osg::Vec4Array, quadColours = new osg::Vec4Array;
  for (const WeaponEffects* effects : e.FindObjectsOfType<WeaponEffects>()) {
    for (const WeaponEffects::Mark& mark : effects->RecentMarks()) {
      const float age = now - mark.time;
      if (age < 0.0f) continue;
      if (!mark.impact) {
        if (age > kTracerSeconds) continue;
        // At an age of 0.02 seconds a is 0.75, so the line's alpha runs from 0.675 at the start to
        // 0.225 at the far end.
        const float a = 1.0f - age / kTracerSeconds;
        lines->push_back(ToOsg(mark.from));
        lines->push_back(ToOsg(mark.to));
        lineColours->push_back({1.0f, 0.9f, 0.5f, 0.9f * a});
        lineColours->push_back({1.0f, 0.8f, 0.3f, 0.3f * a});
        continue;
      }
      if (age > WeaponEffects::kMarkSeconds) continue;
      // A square on the struck face, a hair in front of it; one without a face turns to the eye.
      engine::Vector3 n = mark.normal;
      if (glm::length(n) < 1e-4f) n = eye - mark.to;
      // An eye right on the mark gives no direction either, and normalising a zero vector would
      // yield NaN corners.
      if (glm::length(n) < 1e-4f) continue;
      n = glm::normalize(n);
      // The helper axis must not run along n, or the cross product vanishes: a floor's normal (0,
      // 1, 0) takes the x axis instead.
      const engine::Vector3 other =
          std::abs(n.y) < 0.9f ? engine::Vector3(0, 1, 0) : engine::Vector3(1, 0, 0);
      // u is 0.06 long and v, its cross product with the unit n, is as long, so the corners span
      // the full 0.12.
      const engine::Vector3 u = glm::normalize(glm::cross(n, other)) * (kImpactSize / 2);
      const engine::Vector3 v = glm::cross(n, u);
      const engine::Vector3 c = mark.to + n * 0.01f;
      for (const engine::Vector3& corner : {c - u - v, c + u - v, c + u + v, c - u + v})
        quads->push_back(ToOsg(corner));
      // A spark at first, then a dark mark that fades.
      const float fresh = std::clamp(1.0f - age / kTracerSeconds, 0.0f, 1.0f);
      const float fade = 1.0f - age / WeaponEffects::kMarkSeconds;
      // At age 0 this is (1.0, 0.8, 0.38) with alpha 0.85; from 0.08 seconds on the colour stays
      // at (0.1, 0.1, 0.08) and just the alpha goes on falling.
      const osg::Vec4 colour{0.1f + 0.9f * fresh, 0.1f + 0.7f * fresh, 0.08f + 0.3f * fresh, 0.85f * fade};
      for (int k = 0; k < 4; ++k) quadColours->push_back(colour);
    }
  }
  auto add = [&](osg::Vec3Array* points, osg::Vec4Array* colours, GLenum mode) {
    if (points->empty()) return;
    osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
    g->setVertexArray(points);
    g->setColorArray(colours, osg::Array::BIND_PER_VERTEX);
    g->addPrimitiveSet(new osg::DrawArrays(mode, 0, static_cast<GLsizei>(points->size())));
    g->setUseDisplayList(false);
    g->setUseVertexBufferObjects(true);
    geode->addDrawable(g);
  };
  add(lines.get(), lineColours.get(), GL_LINES);
  add(quads.get(), quadColours.get(), GL_QUADS);
}

}  // namespace gz::app::desktop
