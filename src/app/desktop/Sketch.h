#pragma once
#include <functional>
#include <map>
#include <osg/Drawable>
#include <osg/ref_ptr>
#include <osgText/Font>
#include <osgText/Text>
#include <string>
#include <vector>

#include "app/desktop/UiLayout.h"
#include "platform/engine/Engine.h"

namespace gz::app::desktop {

// What the window adds over the scene's own UI (ad overlays, the scope, slider knobs): flat
// rectangles and centred texts in window pixels, bottom-left origin, drawn in order, texts last.
struct Sketch {
  struct Box {
    PixelRect at;
    platform::engine::Color colour;
  };
  struct Caption {
    std::string text;
    float x = 0, y = 0, size = 20;
    platform::engine::Color colour{1, 1, 1, 1};
  };
  std::vector<Box> boxes;
  std::vector<Caption> captions;

  void Add(const PixelRect& at, platform::engine::Color colour) { boxes.push_back({at, colour}); }
  void Say(std::string text, float x, float y, float size, platform::engine::Color colour = {1, 1, 1, 1}) {
    captions.push_back({std::move(text), x, y, size, colour});
  }
  [[nodiscard]] bool empty() const noexcept { return boxes.empty() && captions.empty(); }
};

// Turns sketches into drawables; a text is laid out once and kept while it is drawn every frame.
class SketchPainter {
 public:
  using Add = std::function<void(osg::Drawable*)>;
  void Paint(const Sketch& sketch, const Add& add, osgText::Font* font);
  // Forgets the texts no Paint used since the last call.
  void EndFrame();

 private:
  struct Kept {
    osg::ref_ptr<osgText::Text> text;
    bool used = false;
  };
  std::multimap<std::string, Kept> texts;
};

[[nodiscard]] osg::ref_ptr<osg::Drawable> FlatQuad(const PixelRect& at,
                                                   const platform::engine::Color& colour);

}  // namespace gz::app::desktop
