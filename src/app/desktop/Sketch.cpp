/*
 * Turns boxes and captions into drawables and hands them to the caller's add function, boxes
 * first. Quads are built anew on each Paint, while text objects are kept in a multimap and reused.
 * EndFrame has to follow the last Paint of a frame: it drops the texts left unused and clears the
 * marks on the rest, without which the next Paint would find none free and lay out each one again.
 */
#include "app/desktop/Sketch.h"

#include <fmt/format.h>

#include <osg/Geometry>

namespace gz::app::desktop {

osg::ref_ptr<osg::Drawable> FlatQuad(const PixelRect& r, const platform::engine::Color& c) {
  osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
  auto* v = new osg::Vec3Array;
  v->push_back({r.x0, r.y0, 0});
  v->push_back({r.x1, r.y0, 0});
  v->push_back({r.x1, r.y1, 0});
  v->push_back({r.x0, r.y1, 0});
  g->setVertexArray(v);
  auto* colours = new osg::Vec4Array;
  colours->push_back({c.r, c.g, c.b, c.a});
  g->setColorArray(colours, osg::Array::BIND_OVERALL);
  g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
  g->setUseDisplayList(false);
  g->setUseVertexBufferObjects(true);
  return g;
}

void SketchPainter::Paint(const Sketch& sketch, const Add& add, osgText::Font* font) {
  // The reference held here ends with the statement, so add must take its own to keep the quad.
  for (const Sketch::Box& b : sketch.boxes)
    if (b.colour.a > 0 && b.at.width() > 0 && b.at.height() > 0) add(FlatQuad(b.at, b.colour).get());
  for (const Sketch::Caption& c : sketch.captions) {
    if (c.text.empty()) continue;
    // Keyed by text and size: a countdown changes its text once a second, not its layout every frame.
    const std::string key = fmt::format("{}\x1f{}", c.text, c.size);
    Kept* kept = nullptr;
    // Two equal captions in one frame need an object each, as their positions differ; an entry
    // already used is passed over.
    for (auto [it, end] = texts.equal_range(key); it != end; ++it)
      if (!it->second.used) {
        kept = &it->second;
        break;
      }
    if (!kept) {
      kept = &texts.emplace(key, Kept{})->second;
      kept->text = new osgText::Text;
      // Set at creation only: a later Paint with another font leaves kept texts as they are.
      if (font) kept->text->setFont(font);
      kept->text->setAlignment(osgText::Text::CENTER_CENTER);
      kept->text->setCharacterSize(c.size);
      kept->text->setText(c.text, osgText::String::ENCODING_UTF8);
    }
    kept->used = true;
    const osg::Vec4 colour{c.colour.r, c.colour.g, c.colour.b, c.colour.a};
    if (kept->text->getColor() != colour) kept->text->setColor(colour);
    if (const osg::Vec3 at{c.x, c.y, 0}; kept->text->getPosition() != at) kept->text->setPosition(at);
    add(kept->text.get());
  }
}

void SketchPainter::EndFrame() {
  for (auto it = texts.begin(); it != texts.end();) {
    if (!it->second.used) {
      it = texts.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace gz::app::desktop
