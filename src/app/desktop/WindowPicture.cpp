/*
 * Turns the engine's state into an OpenSceneGraph picture inside a GL context that the caller has
 * already made current. The constructor builds a graph with two branches, a lit 3D world and a
 * flat HUD camera rendered after it. Sync brings both up to date, world first, and Frame then
 * renders the result. World nodes and text objects are carried from one frame to the next, keyed
 * by the address of their engine component, while the rest of the HUD is thrown away and rebuilt.
 * The layout computed for the HUD also decides hovering and whether the crosshair shows.
 */
#include "app/desktop/WindowPicture.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/type_ptr.hpp>
#include <optional>
#include <osg/BlendFunc>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/ShapeDrawable>
#include <osgText/Text>
#include <string_view>

#include "app/desktop/AdOverlay.h"
#include "app/desktop/Scope.h"
#include "app/desktop/WindowInput.h"
#include "platform/fps/Cursor.h"
#include "platform/sdk/SdkServices.h"

namespace gz::app::desktop {
namespace engine = platform::engine;
namespace media = platform::media;
namespace ui = platform::ui;
namespace fps = platform::fps;

namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

osg::Vec4 ToOsg(const engine::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// A material whose name says grey draws its image in grey, as the game's grey material does.
engine::Color Shade(engine::Color c, const media::Material* material) {
  if (!material) return c;
  // Either name may carry the word, so both are joined and lowered in case before the search:
  // "UI-Grey" matches too.
  std::string n = material->name + material->shaderName;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return std::tolower(ch); });
  if (n.find("grey") == std::string::npos && n.find("gray") == std::string::npos) return c;
  // The weights add up to 1, so white stays white and brightness keeps its range; pure red becomes
  // 0.3 in each channel. Alpha passes through, so a see-through image stays so.
  const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {l, l, l, c.a};
}

// The rectangle lies at z 0 with its corners in order round the edge, and a single colour is bound
// to the whole of it. Coordinates are window pixels, as the HUD's projection expects.
osg::ref_ptr<osg::Geometry> Quad(float x0, float y0, float x1, float y1, const osg::Vec4& colour) {
  osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
  auto* v = new osg::Vec3Array;
  v->push_back({x0, y0, 0});
  v->push_back({x1, y0, 0});
  v->push_back({x1, y1, 0});
  v->push_back({x0, y1, 0});
  g->setVertexArray(v);
  auto* c = new osg::Vec4Array;
  c->push_back(colour);
  g->setColorArray(c, osg::Array::BIND_OVERALL);
  g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
  g->setUseDisplayList(false);
  g->setUseVertexBufferObjects(true);
  return g;
}

constexpr std::string_view kCrosshairSprite = "crosshair";

// Four thin arms round the centre of `r`, the centre itself left open.
std::array<PixelRect, 4> CrosshairArms(const PixelRect& r) {
  const float cx = (r.x0 + r.x1) * 0.5f, cy = (r.y0 + r.y1) * 0.5f;
  // Arms reach half the shorter side, but at least 6 pixels, and the inner 35 percent stays open.
  // A 32 by 32 rectangle gives a reach of 16 and a gap of 5.6, so each arm is 10.4 long and, with
  // 1 pixel either side of the axis, 2 thick.
  const float reach = std::max(6.0f, std::min(r.width(), r.height()) * 0.5f), gap = reach * 0.35f, th = 1.0f;
  return {{{cx - reach, cy - th, cx - gap, cy + th},
           {cx + gap, cy - th, cx + reach, cy + th},
           {cx - th, cy - reach, cx + th, cy - gap},
           {cx - th, cy + gap, cx + th, cy + reach}}};
}

// A panel drawn after the crosshair over its centre, big enough to be a screen of its own, hides it
// (the pointer's own panels already end the level's play).
bool CrosshairCovered(const std::vector<UiItem>& layout, std::size_t crosshair, const PixelRect& at, int w,
                      int h) {
  const float cx = (at.x0 + at.x1) * 0.5f, cy = (at.y0 + at.y1) * 0.5f;
  const float screen = static_cast<float>(w) * static_cast<float>(h);
  // Later items are drawn on top, so the search starts just past the crosshair. A caller without a
  // crosshair item passes the layout's size, the loop does not run and the answer is false.
  for (std::size_t i = crosshair + 1; i < layout.size(); ++i) {
    const auto* image = layout[i].rect->gameObject().GetComponent<ui::Image>();
    const PixelRect& p = layout[i].pixels;
    // The panel must be at least half opaque, lie over the aiming point and fill a tenth of the
    // window. At 1280 by 720 that is 92160 pixels: a 400 by 240 panel (96000) hides the cross, a
    // 300 by 300 one (90000) does not.
    if (image && image->enabled() && image->color.a >= 0.5f && p.Contains(cx, cy) &&
        p.width() * p.height() >= 0.1f * screen)
      return true;
  }
  return false;
}
}  // namespace

WindowPicture::WindowPicture(int width, int height) {
  viewer = new osgViewer::Viewer;
  osgViewer::Viewer* v = viewer.get();
  // Embedded, the viewer makes no window or context of its own and renders into the one that is
  // current, so that context must exist before this constructor runs.
  embedded = v->setUpViewerAsEmbeddedInWindow(0, 0, width, height);
  // The GL context is current on the calling thread alone, so culling and drawing have to happen
  // there too.
  v->setThreadingModel(osgViewer::Viewer::SingleThreaded);
  // A light at the eye: every face turned to the player is lit, whatever way the level is built.
  v->setLightingMode(osg::View::HEADLIGHT);
  v->getLight()->setAmbient({0.45f, 0.45f, 0.45f, 1.0f});
  v->getLight()->setDiffuse({0.75f, 0.75f, 0.75f, 1.0f});
  // Otherwise OpenSceneGraph would fit the near and far planes to the scene's bounds and replace
  // those SyncWorld takes from the game's camera.
  v->getCamera()->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  v->setKeyEventSetsDone(0);
  v->setQuitEventSetsDone(false);

  root = new osg::Group;
  world = new osg::Group;
  root->addChild(world);
  hud = new osg::Camera;
  hud->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
  // Clearing depth but not colour leaves the world's picture standing beneath the HUD.
  hud->setClearMask(GL_DEPTH_BUFFER_BIT);
  hud->setRenderOrder(osg::Camera::POST_RENDER);
  hud->setAllowEventFocus(false);
  hud->setViewMatrix(osg::Matrix::identity());
  osg::StateSet* hs = hud->getOrCreateStateSet();
  hs->setMode(GL_LIGHTING, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
  // HUD quads share z 0, so depth could not order them; the bin numbers given out in SyncUi do.
  hs->setMode(GL_DEPTH_TEST, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
  hs->setMode(GL_BLEND, osg::StateAttribute::ON);
  hs->setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
  hudContent = new osg::Group;
  hud->addChild(hudContent);
  root->addChild(hud);
  v->setSceneData(root);
  BuildShapes();

  if (std::filesystem::exists(kFont)) {
    font = osgText::readFontFile(kFont);
  }
  if (!font) fmt::print(stderr, "greyzone play: font {} missing; texts use the built-in font\n", kFont);
  v->realize();
}

// Nodes and texts are let go before the viewer. The window destroys this object while its GL
// context still exists, and that order must stay.
WindowPicture::~WindowPicture() {
  meshes.clear();
  texts.clear();
  viewer = nullptr;
}

// A minimised window can report a size of zero, so both sides are held to at least 1. The viewport
// and the event queue are told alike, to keep the viewer's idea of the window in step.
void WindowPicture::Resize(int width, int height) {
  if (!embedded.valid()) return;
  embedded->resized(0, 0, std::max(1, width), std::max(1, height));
  embedded->getEventQueue()->windowResize(0, 0, std::max(1, width), std::max(1, height));
}

void WindowPicture::Sync(engine::Engine& e, int width, int height, const WindowInput& input,
                         const Notice& notice) {
  SyncWorld(e, width, height);
  SyncUi(e, width, height, input, notice);
}

// Needs the GL context current and leaves the swap to the caller, which can read the pixels back
// first.
void WindowPicture::Frame() {
  viewer->frame();
}

void WindowPicture::BuildShapes() {
  // One geode is made per shape and shared by the nodes that show it, so nothing specific to one
  // object may be set on it. The lower detail ratio gives round shapes fewer facets.
  auto make = [](osg::Shape* s) {
    auto* hints = new osg::TessellationHints;
    hints->setDetailRatio(0.6f);
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(new osg::ShapeDrawable(s, hints));
    return osg::ref_ptr<osg::Node>(geode);
  };
  shapes[static_cast<int>(media::PrimitiveShape::Cube)] = make(new osg::Box({0, 0, 0}, 1.0f));
  shapes[static_cast<int>(media::PrimitiveShape::Sphere)] = make(new osg::Sphere({0, 0, 0}, 0.5f));
  // The engine's capsule and cylinder stand along y, 2 high; OpenSceneGraph's along z.
  auto* capsule = new osg::Capsule({0, 0, 0}, 0.5f, 1.0f);
  // A quarter turn about x lays the z axis along y. The capsule's height argument excludes its
  // caps: 1 plus two radii of 0.5 makes the full 2.
  capsule->setRotation(osg::Quat(osg::PI_2, osg::Vec3(1, 0, 0)));
  shapes[static_cast<int>(media::PrimitiveShape::Capsule)] = make(capsule);
  auto* cylinder = new osg::Cylinder({0, 0, 0}, 0.5f, 2.0f);
  cylinder->setRotation(osg::Quat(osg::PI_2, osg::Vec3(1, 0, 0)));
  shapes[static_cast<int>(media::PrimitiveShape::Cylinder)] = make(cylinder);
  // A plane is 10 by 10 in x and z and the quad 1 by 1 in x and y; both are thin boxes, so they
  // can be seen from either side.
  shapes[static_cast<int>(media::PrimitiveShape::Plane)] = make(new osg::Box({0, 0, 0}, 10.0f, 0.01f, 10.0f));
  shapes[static_cast<int>(media::PrimitiveShape::Quad)] = make(new osg::Box({0, 0, 0}, 1.0f, 1.0f, 0.01f));
}

void WindowPicture::SyncWorld(engine::Engine& e, int w, int h) {
  media::Camera* camera = media::Camera::main();
  // Without a main camera the world is masked out and the method returns early. The mesh nodes
  // stay in the map, ready for when a camera comes back.
  world->setNodeMask(camera ? ~0u : 0u);
  osg::Camera* cam = viewer->getCamera();
  if (!camera) {
    cam->setClearColor({0.08f, 0.09f, 0.11f, 1.0f});
    return;
  }
  cam->setClearColor({0.45f, 0.55f, 0.65f, 1.0f});
  // The engine looks along +z with x to the right; the view space of GL along -z.
  const engine::Matrix4 camWorld = camera->transform().localToWorldMatrix();
  engine::Matrix4 view = glm::inverse(camWorld);
  // Negating z after the inverse puts what is ahead on GL's side: a point 5 units in front of the
  // camera goes from z 5 to z -5.
  view = glm::scale(engine::Matrix4(1.0f), engine::Vector3(1, 1, -1)) * view;
  // glm's column-major storage and OpenSceneGraph's row-vector matrices have the same memory
  // layout, so the values are handed over without a transpose.
  cam->setViewMatrix(osg::Matrixd(glm::value_ptr(view)));
  const float fov = camera->fieldOfView / (Scope::Zoomed(e) ? Scope::kZoom : 1.0f);
  cam->setProjectionMatrixAsPerspective(fov, std::max(1, w) / double(std::max(1, h)), camera->nearClipPlane,
                                        camera->farClipPlane);
  const engine::Vector3 eye = camera->transform().position();

  // Mark and sweep: entries start unseen, the loop marks those it draws, and the pass at the end
  // removes the others. The keys are compared but not dereferenced, so a renderer destroyed since
  // the last frame does no harm here.
  for (auto& [_, m] : meshes) m.seen = false;
  for (media::MeshRenderer* r : e.FindObjectsOfType<media::MeshRenderer>()) {
    if (!r->enabled()) continue;
    const engine::GameObject& g = r->gameObject();
    const engine::Vector3 at = g.transform().position();
    if (g.layer >= 0 && g.layer < 32) {
      // A distance of 0 means the layer has no limit. Distance is measured to the object's origin,
      // not its edge, and a culled object loses its node in the sweep and gets a new one when it
      // comes near again.
      const float cull = camera->layerCullDistances[static_cast<std::size_t>(g.layer)];
      if (cull > 0 && glm::distance(at, eye) > cull) continue;
    }
    if (g.CompareTag("Player")) continue;  // the camera rides inside the body
    auto [it, fresh] = meshes.try_emplace(r);
    Mesh& m = it->second;
    // A fresh entry has no node whatever its default shape says, hence both tests. The material
    // belongs to the node, not to the shared shape, so one object's colour cannot spill onto
    // another.
    if (fresh || m.shape != r->shape) {
      if (m.node) world->removeChild(m.node);
      m.node = new osg::MatrixTransform;
      m.material = new osg::Material;
      m.node->getOrCreateStateSet()->setAttributeAndModes(m.material);
      m.node->addChild(shapes[static_cast<std::size_t>(r->shape)]);
      m.shape = r->shape;
      world->addChild(m.node);
    }
    m.seen = true;
    m.node->setMatrix(osg::Matrixd(glm::value_ptr(g.transform().localToWorldMatrix())));
    // A copy, so the fade below does not write back to the renderer. With an offset of 0.25 the
    // alpha is multiplied by 0.75, and from 1 on the body is fully transparent.
    engine::Color c = r->color;
    if (const media::Material* mat = r->material.Get()) {
      // A dissolving body fades as its time offset grows.
      if (auto f = mat->floats.find("_TimeOffs"); f != mat->floats.end())
        c.a *= std::clamp(1.0f - f->second, 0.0f, 1.0f);
    }
    m.material->setDiffuse(osg::Material::FRONT_AND_BACK, ToOsg(c));
    m.material->setAmbient(osg::Material::FRONT_AND_BACK, ToOsg(c));
    osg::StateSet* ss = m.node->getStateSet();
    // Both branches set blending and bin, because the node is reused and its alpha may have
    // changed since the last frame. The transparent bin is drawn after the opaque one, sorted from
    // back to front.
    if (c.a < 0.999f) {
      ss->setMode(GL_BLEND, osg::StateAttribute::ON);
      ss->setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
    } else {
      ss->setMode(GL_BLEND, osg::StateAttribute::OFF);
      ss->setRenderingHint(osg::StateSet::OPAQUE_BIN);
    }
  }
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (it->second.seen) {
      ++it;
    } else {
      world->removeChild(it->second.node);
      it = meshes.erase(it);
    }
  }
  // The shots' node is attached once and has no entry in the mesh map, so the sweep above leaves
  // it alone.
  if (shots.node()->getNumParents() == 0) world->addChild(shots.node());
  shots.Sync(e, eye);
}

void WindowPicture::SyncUi(engine::Engine& e, int w, int h, const WindowInput& input, const Notice& notice) {
  // One unit is one pixel with the origin at the bottom left, matching PixelRect, so layout
  // rectangles are used as they are.
  hud->setProjectionMatrixAsOrtho2D(0, w, 0, h);
  hud->setViewport(0, 0, w, h);
  hudContent->removeChildren(0, hudContent->getNumChildren());
  placed = LayoutUi(e, w, h);
  int mx = 0, my = 0;
  SDL_GetMouseState(&mx, &my);
  // SDL counts y downward from the top, the layout upward from the bottom, hence the flip.
  const ui::Button* hovered = ButtonAt(placed, static_cast<float>(mx), static_cast<float>(h - my));
  // Collects the text objects used in this frame; those left out are dropped after the swap below.
  std::unordered_map<const ui::Text*, osg::ref_ptr<osgText::Text>> keep;
  // One bin per drawable in tree order: later elements cover earlier ones, texts included (a
  // text asks for the transparent bin of its own).
  int order = 0;
  struct Ordered {
    osg::Group* content;
    int& order;
    void addDrawable(osg::Drawable* d) {
      auto* g = new osg::Geode;
      g->addDrawable(d);
      // The state sits on the geode, so each drawable needs its own. Numbers start at 1 and lower
      // bins are drawn first; the override keeps a drawable's own bin request from breaking that
      // order.
      g->getOrCreateStateSet()->setRenderBinDetails(++order, "RenderBin",
                                                    osg::StateSet::OVERRIDE_RENDERBIN_DETAILS);
      content->addChild(g);
    }
  };
  Ordered ordered{hudContent.get(), order};
  Ordered* geode = &ordered;
  // A sketch's drawables go through the same counter, so what is painted later lies on top of what
  // was painted before.
  const auto paint = [&](const Sketch& sketch) {
    painter.Paint(
        sketch, [&](osg::Drawable* d) { geode->addDrawable(d); }, font.get());
  };
  // The scope lies under the HUD: its controls stay in reach while zoomed.
  const bool scoped = Scope::Zoomed(e);
  if (scoped) {
    Sketch scope;
    Scope::Draw(w, h, scope);
    paint(scope);
  }
  std::optional<std::size_t> crosshair;  // the scene's aiming cross, drawn last, as lines
  for (std::size_t index = 0; index < placed.size(); ++index) {
    const UiItem& item = placed[index];
    const engine::GameObject& g = item.rect->gameObject();
    const PixelRect& p = item.pixels;
    if (auto* image = g.GetComponent<ui::Image>();
        image && image->enabled() && image->sprite == kCrosshairSprite) {
      // Remembered rather than drawn as an image; should several match, the last one counts.
      crosshair = index;
    } else if (image && image->enabled()) {
      const engine::Color c = Shade(image->color, image->material.Get());
      const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
      // The fill is cut from the right: a bar from x 100 to 300 at 0.25 is drawn from 100 to 150.
      if (c.a > 0 && fill > 0) geode->addDrawable(Quad(p.x0, p.y0, p.x0 + p.width() * fill, p.y1, ToOsg(c)));
    }
    if (auto* button = g.GetComponent<ui::Button>(); button && button->enabled()) {
      // A captured mouse has no pointer on screen, so nothing lights up under its hidden position.
      const bool hover = !input.captured() && hovered == button;
      if (hover) {
        const float a = input.pointers().Pressing(Pointers::kMouse) == button ? 0.35f : 0.18f;
        geode->addDrawable(Quad(p.x0, p.y0, p.x1, p.y1, {1, 1, 1, a}));
      } else if (!button->interactable)
        geode->addDrawable(Quad(p.x0, p.y0, p.x1, p.y1, {0, 0, 0, 0.35f}));
    }
    if (auto* text = g.GetComponent<ui::Text>(); text && text->enabled() && !text->text.empty()) {
      // The lookup inserts an empty slot, filled from the last frame's object if there is one, or
      // else with a new text.
      osg::ref_ptr<osgText::Text>& t = keep[text];
      if (auto found = texts.find(text); found != texts.end()) t = found->second;
      if (!t) {
        t = new osgText::Text;
        if (font) t->setFont(font.get());
        t->setAlignment(osgText::Text::CENTER_CENTER);
        t->setDataVariance(osg::Object::DYNAMIC);
      }
      if (t->getText().createUTF8EncodedString() != text->text)
        t->setText(text->text, osgText::String::ENCODING_UTF8);
      // Each setter lays the glyphs out again, so only what changed is set.
      const float size = static_cast<float>(text->fontSize) * item.scale;
      if (t->getCharacterHeight() != size) t->setCharacterSize(size);
      if (const float wide = std::max(1.0f, p.width()); t->getMaximumWidth() != wide)
        t->setMaximumWidth(wide);
      if (t->getColor() != ToOsg(text->color)) t->setColor(ToOsg(text->color));
      if (const osg::Vec3 at{(p.x0 + p.x1) * 0.5f, (p.y0 + p.y1) * 0.5f, 0}; t->getPosition() != at)
        t->setPosition(at);
      geode->addDrawable(t);
    }
  }
  // The last frame's map ends up in keep and dies with it, releasing texts no longer shown.
  texts.swap(keep);
  // The crosshair: a thin see-through cross with an open centre, so the enemy aimed at shows;
  // only while the level is in play, and none while a panel lies over it.
  if (input.LevelInPlay(e, placed, w, h) && !scoped) {
    std::optional<PixelRect> at;
    // The scene's own cross sets the place; without one, a 32 pixel square in the middle is used,
    // at 1280 by 720 from 624 to 656 across.
    if (crosshair)
      at = placed[*crosshair].pixels;
    else if (!fps::Cursor::visible.Get() && media::Camera::main())
      at = PixelRect{w * 0.5f - 16, h * 0.5f - 16, w * 0.5f + 16, h * 0.5f + 16};
    if (at && !CrosshairCovered(placed, crosshair.value_or(placed.size()), *at, w, h))
      for (const PixelRect& arm : CrosshairArms(*at)) {
        // A dark edge keeps the light line readable on a light sky as well.
        geode->addDrawable(Quad(arm.x0 - 1, arm.y0 - 1, arm.x1 + 1, arm.y1 + 1, {0, 0, 0, 0.45f}));
        geode->addDrawable(Quad(arm.x0, arm.y0, arm.x1, arm.y1, {1, 1, 1, 0.8f}));
      }
  }
  // Painted after the HUD and crosshair, so the pointer marks, the ad and the notice lie above
  // both.
  Sketch over;
  input.pointers().Draw(placed, over);
  AdOverlay::Draw(e.sdk().ads, w, h, over);
  notice.Draw(w, h, over);
  paint(over);
  painter.EndFrame();
}

}  // namespace gz::app::desktop
