#pragma once
#include <array>
#include <filesystem>
#include <osg/Camera>
#include <osg/Group>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/observer_ptr>
#include <osg/ref_ptr>
#include <osgText/Text>
#include <osgViewer/Viewer>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/Notice.h"
#include "app/desktop/ShotMarks.h"
#include "app/desktop/Sketch.h"
#include "app/desktop/UiLayout.h"
#include "platform/engine/Engine.h"
#include "platform/media/Renderer.h"
#include "platform/ui/Widgets.h"

namespace gz::app::desktop {

class WindowInput;

// What the window shows: OpenSceneGraph's viewer, embedded in the window's GL context, drawing the
// engine's objects and UI every frame afresh, with what the window adds over them (the pointers'
// knobs, the crosshair, the ad overlay, the notice). It reads the game and never changes it.
class WindowPicture {
 public:
  // In the window's current GL context, `width` × `height` pixels.
  WindowPicture(int width, int height);
  ~WindowPicture();
  WindowPicture(const WindowPicture&) = delete;
  WindowPicture& operator=(const WindowPicture&) = delete;

  void Resize(int width, int height);
  // The engine's scene and UI as they are now, for the frame the viewer draws next; the notice
  // over everything.
  void Sync(platform::engine::Engine& engine, int width, int height, const WindowInput& input,
            const Notice& notice);
  // Draws the graph into the GL context (the caller swaps the buffers).
  void Frame();

  // The UI as last drawn, for what a pointer hits.
  [[nodiscard]] const std::vector<UiItem>& layout() const noexcept { return placed; }

 private:
  void BuildShapes();
  void SyncWorld(platform::engine::Engine& e, int w, int h);
  void SyncUi(platform::engine::Engine& e, int w, int h, const WindowInput& input, const Notice& notice);

  osg::ref_ptr<osgViewer::Viewer> viewer;
  osg::observer_ptr<osgViewer::GraphicsWindow> embedded;
  osg::ref_ptr<osg::Group> root;
  osg::ref_ptr<osg::Group> world;
  osg::ref_ptr<osg::Camera> hud;
  osg::ref_ptr<osg::Group> hudContent;
  std::array<osg::ref_ptr<osg::Node>, 6> shapes;
  osg::ref_ptr<osgText::Font> font;
  SketchPainter painter;  // what the window adds over the scene's UI
  ShotMarks shots;        // tracers and impacts in the world

  struct Mesh {
    osg::ref_ptr<osg::MatrixTransform> node;
    osg::ref_ptr<osg::Material> material;
    platform::media::PrimitiveShape shape;
    bool seen = false;
  };
  std::unordered_map<const platform::media::MeshRenderer*, Mesh> meshes;
  std::unordered_map<const platform::ui::Text*, osg::ref_ptr<osgText::Text>> texts;
  std::vector<UiItem> placed;
};

}  // namespace gz::app::desktop
