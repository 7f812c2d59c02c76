#include "app/desktop/Window.h"

#include <SDL.h>
#include <fmt/format.h>
#include <osg/BlendFunc>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/ShapeDrawable>
#include <osgDB/WriteFile>
#include <osgText/Text>
#include <osgViewer/Viewer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "app/desktop/AdOverlay.h"
#include "app/desktop/Notice.h"
#include "app/desktop/Pointers.h"
#include "app/desktop/Scope.h"
#include "app/desktop/SdlAudio.h"
#include "app/desktop/ShotMarks.h"
#include "app/desktop/Sketch.h"
#include "app/desktop/UiLayout.h"
#include "app/desktop/XConnection.h"
#include "platform/engine/Log.h"
#include "platform/fps/Cursor.h"
#include "platform/fps/DeviceInput.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/MouseLook.h"
#include "platform/fps/PlayerController.h"
#include "platform/media/Renderer.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Widgets.h"

namespace gz::app::desktop {
namespace engine = platform::engine;
namespace media = platform::media;
namespace ui = platform::ui;
namespace fps = platform::fps;

namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kLookDegreesPerPixel = 0.1f;

osg::Vec4 ToOsg(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// A material whose name says grey draws its image in grey, as the game's grey material does.
engine::Color Shade(engine::Color c, const media::Material* material) {
  if (!material) return c;
  std::string n = material->name + material->shaderName;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return std::tolower(ch); });
  if (n.find("grey") == std::string::npos && n.find("gray") == std::string::npos) return c;
  const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {l, l, l, c.a};
}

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
  const float reach = std::max(6.0f, std::min(r.width(), r.height()) * 0.5f), gap = reach * 0.35f, th = 1.0f;
  return {{{cx - reach, cy - th, cx - gap, cy + th},
           {cx + gap, cy - th, cx + reach, cy + th},
           {cx - th, cy - reach, cx + th, cy - gap},
           {cx - th, cy + gap, cx + th, cy + reach}}};
}

// A panel drawn after the crosshair over its centre, big enough to be a screen of its own, hides it
// (the pointer's own panels already end the level's play).
bool CrosshairCovered(const std::vector<UiItem>& layout, std::size_t crosshair, const PixelRect& at, int w, int h) {
  const float cx = (at.x0 + at.x1) * 0.5f, cy = (at.y0 + at.y1) * 0.5f;
  const float screen = static_cast<float>(w) * static_cast<float>(h);
  for (std::size_t i = crosshair + 1; i < layout.size(); ++i) {
    const auto* image = layout[i].rect->gameObject().GetComponent<ui::Image>();
    const PixelRect& p = layout[i].pixels;
    if (image && image->enabled() && image->color.a >= 0.5f && p.Contains(cx, cy) &&
        p.width() * p.height() >= 0.1f * screen)
      return true;
  }
  return false;
}

// Keys to the game's named buttons.
const char* ButtonForKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_q: return "Select Previous Weapon";
    case SDLK_e: return "Select Next Weapon";
    case SDLK_x: return "Drop Weapon";
    case SDLK_r: return "Reload";
    case SDLK_SPACE: return "Jump";
    case SDLK_c: return "Crouch";
    case SDLK_TAB: return "Toggle Camera";
    default: break;
  }
  if (key >= SDLK_1 && key <= SDLK_9) {
    static const std::array<const char*, 9> names{"Weapon 1", "Weapon 2", "Weapon 3", "Weapon 4", "Weapon 5",
                                                  "Weapon 6", "Weapon 7", "Weapon 8", "Weapon 9"};
    return names[static_cast<std::size_t>(key - SDLK_1)];
  }
  return nullptr;
}

// Keys that press an on-screen button of the scene: the first active one bound to a handler.
std::array<const char*, 2> HandlersForKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE: return {"OnPause", "OnResume"};
    case SDLK_g: return {"OnGrenade", nullptr};
    case SDLK_h: return {"OnInjection", nullptr};
    case SDLK_c: return {"OnCrouch", nullptr};  // the touch controls' sit button
    default: return {nullptr, nullptr};
  }
}

// The level in play with nothing over it that is for the pointer: what the mouse looks in.
bool LevelInPlay(engine::Engine& e, const std::vector<UiItem>& layout, int w, int h,
                 const std::vector<engine::Ref<ui::Button>>& answered) {
  const auto* bridge = e.FindObjectOfType<fps::InputBridge>();
  if (!bridge || !bridge->isActiveAndEnabled() || !media::Camera::main() || fps::Cursor::visible.Get() ||
      AdOverlay::Covers(e.sdk().ads))
    return false;
  std::vector<const ui::Button*> done;
  for (const auto& b : answered)
    if (const ui::Button* button = b.Get()) done.push_back(button);
  return !ScreenWantsPointer(layout, w, h, done);
}

bool ClickHandler(engine::Engine& e, const char* handler) {
  for (ui::Button* b : e.FindObjectsOfType<ui::Button>())
    if (b->handler == handler && b->interactable) return b->Click();
  return false;
}
}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  std::unique_ptr<Speakers> speakers;
  osg::ref_ptr<osgViewer::Viewer> viewer;
  osg::observer_ptr<osgViewer::GraphicsWindow> embedded;
  osg::ref_ptr<osg::Group> root;
  osg::ref_ptr<osg::Group> world;
  osg::ref_ptr<osg::Camera> hud;
  osg::ref_ptr<osg::Group> hudContent;
  std::array<osg::ref_ptr<osg::Node>, 6> shapes;
  osg::ref_ptr<osgText::Font> font;
  bool fontMissingLogged = false;
  SketchPainter painter;  // what the window adds over the scene's UI
  Pointers pointers;      // fingers on the on-screen controls, the mouse on sliders
  ShotMarks shots;        // tracers and impacts in the world
  Notice notice;

  struct Mesh {
    osg::ref_ptr<osg::MatrixTransform> node;
    osg::ref_ptr<osg::Material> material;
    media::PrimitiveShape shape;
    bool seen = false;
  };
  std::unordered_map<const media::MeshRenderer*, Mesh> meshes;
  std::unordered_map<const ui::Text*, osg::ref_ptr<osgText::Text>> texts;

  std::vector<UiItem> layout;
  bool captured = false;  // relative mouse look; the left button fires
  bool focused = true;
  bool alt = false;
  int scene = -1;
  engine::Ref<fps::InputBridge> bridge;  // of the level the pointers were in
  // Buttons the level waited on that the player pressed: the level's play has begun.
  std::vector<engine::Ref<ui::Button>> answered;

  // Lifts the pointer; a press of a button the level waits on is remembered. True on a click.
  bool Lift(long long id, float x, float y, const Pointers::Press& press) {
    ui::Button* on = pointers.Pressing(id);
    if (pointers.Up(id, x, y, layout, press) != Pointers::Lift::Clicked) return false;
    if (on && WaitsForPress(*on)) answered.emplace_back(on);
    return true;
  }
  bool firing = false;
  std::vector<std::string> releaseAfterStep;
  std::array<bool, 4> wasd{};
  float lookX = 0, lookY = 0;

  ~Impl() {
    meshes.clear();
    texts.clear();
    viewer = nullptr;
    speakers.reset();
    // With the server gone, SDL would wait for its answers without end: the process keeps its
    // window and context to its exit.
    if (!XConnection::ConnectionLost()) {
      if (gl) SDL_GL_DeleteContext(gl);
      if (window) SDL_DestroyWindow(window);
      XConnection::Settle();
      SDL_Quit();
    }
    XConnection::Stop();
  }

  void BuildShapes() {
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
    capsule->setRotation(osg::Quat(osg::PI_2, osg::Vec3(1, 0, 0)));
    shapes[static_cast<int>(media::PrimitiveShape::Capsule)] = make(capsule);
    auto* cylinder = new osg::Cylinder({0, 0, 0}, 0.5f, 2.0f);
    cylinder->setRotation(osg::Quat(osg::PI_2, osg::Vec3(1, 0, 0)));
    shapes[static_cast<int>(media::PrimitiveShape::Cylinder)] = make(cylinder);
    shapes[static_cast<int>(media::PrimitiveShape::Plane)] = make(new osg::Box({0, 0, 0}, 10.0f, 0.01f, 10.0f));
    shapes[static_cast<int>(media::PrimitiveShape::Quad)] = make(new osg::Box({0, 0, 0}, 1.0f, 1.0f, 0.01f));
  }

  void SyncWorld(engine::Engine& e, int w, int h) {
    media::Camera* camera = media::Camera::main();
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
    view = glm::scale(engine::Matrix4(1.0f), engine::Vector3(1, 1, -1)) * view;
    cam->setViewMatrix(osg::Matrixd(glm::value_ptr(view)));
    const float fov = camera->fieldOfView / (Scope::Zoomed(e) ? Scope::kZoom : 1.0f);
    cam->setProjectionMatrixAsPerspective(fov, std::max(1, w) / double(std::max(1, h)),
                                          camera->nearClipPlane, camera->farClipPlane);
    const engine::Vector3 eye = camera->transform().position();

    for (auto& [_, m] : meshes) m.seen = false;
    for (media::MeshRenderer* r : e.FindObjectsOfType<media::MeshRenderer>()) {
      if (!r->enabled()) continue;
      const engine::GameObject& g = r->gameObject();
      const engine::Vector3 at = g.transform().position();
      if (g.layer >= 0 && g.layer < 32) {
        const float cull = camera->layerCullDistances[static_cast<std::size_t>(g.layer)];
        if (cull > 0 && glm::distance(at, eye) > cull) continue;
      }
      if (g.CompareTag("Player")) continue;  // the camera rides inside the body
      auto [it, fresh] = meshes.try_emplace(r);
      Mesh& m = it->second;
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
      engine::Color c = r->color;
      if (const media::Material* mat = r->material.Get()) {
        // A dissolving body fades as its time offset grows.
        if (auto f = mat->floats.find("_TimeOffs"); f != mat->floats.end()) c.a *= std::clamp(1.0f - f->second, 0.0f, 1.0f);
      }
      m.material->setDiffuse(osg::Material::FRONT_AND_BACK, ToOsg(c));
      m.material->setAmbient(osg::Material::FRONT_AND_BACK, ToOsg(c));
      osg::StateSet* ss = m.node->getStateSet();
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
    if (shots.node()->getNumParents() == 0) world->addChild(shots.node());
    shots.Sync(e, eye);
  }

  void SyncUi(engine::Engine& e, int w, int h) {
    hud->setProjectionMatrixAsOrtho2D(0, w, 0, h);
    hud->setViewport(0, 0, w, h);
    hudContent->removeChildren(0, hudContent->getNumChildren());
    layout = LayoutUi(e, w, h);
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    const ui::Button* hovered = ButtonAt(layout, static_cast<float>(mx), static_cast<float>(h - my));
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
        g->getOrCreateStateSet()->setRenderBinDetails(++order, "RenderBin", osg::StateSet::OVERRIDE_RENDERBIN_DETAILS);
        content->addChild(g);
      }
    };
    Ordered ordered{hudContent.get(), order};
    Ordered* geode = &ordered;
    const auto paint = [&](const Sketch& sketch) {
      painter.Paint(sketch, [&](osg::Drawable* d) { geode->addDrawable(d); }, font.get());
    };
    // The scope lies under the HUD: its controls stay in reach while zoomed.
    const bool scoped = Scope::Zoomed(e);
    if (scoped) {
      Sketch scope;
      Scope::Draw(w, h, scope);
      paint(scope);
    }
    std::optional<std::size_t> crosshair;  // the scene's aiming cross, drawn last, as lines
    for (std::size_t index = 0; index < layout.size(); ++index) {
      const UiItem& item = layout[index];
      const engine::GameObject& g = item.rect->gameObject();
      const PixelRect& p = item.pixels;
      if (auto* image = g.GetComponent<ui::Image>(); image && image->enabled() && image->sprite == kCrosshairSprite) {
        crosshair = index;
      } else if (image && image->enabled()) {
        const engine::Color c = Shade(image->color, image->material.Get());
        const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
        if (c.a > 0 && fill > 0) geode->addDrawable(Quad(p.x0, p.y0, p.x0 + p.width() * fill, p.y1, ToOsg(c)));
      }
      if (auto* button = g.GetComponent<ui::Button>(); button && button->enabled()) {
        const bool hover = !captured && hovered == button;
        if (hover) {
          const float a = pointers.Pressing(Pointers::kMouse) == button ? 0.35f : 0.18f;
          geode->addDrawable(Quad(p.x0, p.y0, p.x1, p.y1, {1, 1, 1, a}));
        }
        else if (!button->interactable) geode->addDrawable(Quad(p.x0, p.y0, p.x1, p.y1, {0, 0, 0, 0.35f}));
      }
      if (auto* text = g.GetComponent<ui::Text>(); text && text->enabled() && !text->text.empty()) {
        osg::ref_ptr<osgText::Text>& t = keep[text];
        if (auto found = texts.find(text); found != texts.end()) t = found->second;
        if (!t) {
          t = new osgText::Text;
          if (font) t->setFont(font.get());
          t->setAlignment(osgText::Text::CENTER_CENTER);
          t->setDataVariance(osg::Object::DYNAMIC);
        }
        if (t->getText().createUTF8EncodedString() != text->text) t->setText(text->text, osgText::String::ENCODING_UTF8);
        // Each setter lays the glyphs out again, so only what changed is set.
        const float size = static_cast<float>(text->fontSize) * item.scale;
        if (t->getCharacterHeight() != size) t->setCharacterSize(size);
        if (const float wide = std::max(1.0f, p.width()); t->getMaximumWidth() != wide) t->setMaximumWidth(wide);
        if (t->getColor() != ToOsg(text->color)) t->setColor(ToOsg(text->color));
        if (const osg::Vec3 at{(p.x0 + p.x1) * 0.5f, (p.y0 + p.y1) * 0.5f, 0}; t->getPosition() != at) t->setPosition(at);
        geode->addDrawable(t);
      }
    }
    texts.swap(keep);
    // The crosshair: a thin see-through cross with an open centre, so the enemy aimed at shows;
    // only while the level is in play, and none while a panel lies over it.
    if (LevelInPlay(e, layout, w, h, answered) && !scoped) {
      std::optional<PixelRect> at;
      if (crosshair) at = layout[*crosshair].pixels;
      else if (!fps::Cursor::visible.Get() && media::Camera::main())
        at = PixelRect{w * 0.5f - 16, h * 0.5f - 16, w * 0.5f + 16, h * 0.5f + 16};
      if (at && !CrosshairCovered(layout, crosshair.value_or(layout.size()), *at, w, h))
        for (const PixelRect& arm : CrosshairArms(*at)) {
          // A dark edge keeps the light line readable on a light sky as well.
          geode->addDrawable(Quad(arm.x0 - 1, arm.y0 - 1, arm.x1 + 1, arm.y1 + 1, {0, 0, 0, 0.45f}));
          geode->addDrawable(Quad(arm.x0, arm.y0, arm.x1, arm.y1, {1, 1, 1, 0.8f}));
        }
    }
    Sketch over;
    pointers.Draw(layout, over);
    AdOverlay::Draw(e.sdk().ads, w, h, over);
    notice.Draw(w, h, over);
    paint(over);
    painter.EndFrame();
  }
};

Window::Window() : impl(std::make_unique<Impl>()) {}
Window::~Window() = default;

Speakers* Window::speakers() noexcept { return impl->speakers.get(); }
bool Window::PointerCaptured() const noexcept { return impl->captured; }
void Window::ShowNotice(std::string line) { impl->notice.Show(std::move(line)); }
void Window::ClearNotice() { impl->notice.Clear(); }
bool Window::NoticeShown() const noexcept { return impl->notice.shown(); }

std::string Window::Open(int width, int height, bool withAudio) {
  // SDL would fall back to a window nobody sees; without a display server there is no window.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland) && !std::getenv("SDL_VIDEODRIVER"))
    return "no display (DISPLAY is not set)";
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fmt::format("no display ({})", SDL_GetError());
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  impl->window = SDL_CreateWindow("Greyzone", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!impl->window) return fmt::format("no display ({})", SDL_GetError());
  impl->gl = SDL_GL_CreateContext(impl->window);
  if (!impl->gl) return fmt::format("no GL context ({})", SDL_GetError());
  SDL_GL_MakeCurrent(impl->window, impl->gl);
  SDL_GL_SetSwapInterval(0);
  SDL_GL_GetDrawableSize(impl->window, &pixelsWide, &pixelsHigh);
  if (withAudio) {
    // No sound card is no reason not to play: the game goes on silent.
    impl->speakers = std::make_unique<Speakers>();
    if (std::string why = impl->speakers->Open(); !why.empty()) {
      impl->speakers.reset();
      silent = std::move(why);
    }
  }

  auto& v = impl->viewer;
  v = new osgViewer::Viewer;
  impl->embedded = v->setUpViewerAsEmbeddedInWindow(0, 0, pixelsWide, pixelsHigh);
  v->setThreadingModel(osgViewer::Viewer::SingleThreaded);
  // A light at the eye: every face turned to the player is lit, whatever way the level is built.
  v->setLightingMode(osg::View::HEADLIGHT);
  v->getLight()->setAmbient({0.45f, 0.45f, 0.45f, 1.0f});
  v->getLight()->setDiffuse({0.75f, 0.75f, 0.75f, 1.0f});
  v->getCamera()->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  v->setKeyEventSetsDone(0);
  v->setQuitEventSetsDone(false);

  impl->root = new osg::Group;
  impl->world = new osg::Group;
  impl->root->addChild(impl->world);
  impl->hud = new osg::Camera;
  impl->hud->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
  impl->hud->setClearMask(GL_DEPTH_BUFFER_BIT);
  impl->hud->setRenderOrder(osg::Camera::POST_RENDER);
  impl->hud->setAllowEventFocus(false);
  impl->hud->setViewMatrix(osg::Matrix::identity());
  osg::StateSet* hs = impl->hud->getOrCreateStateSet();
  hs->setMode(GL_LIGHTING, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
  hs->setMode(GL_DEPTH_TEST, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
  hs->setMode(GL_BLEND, osg::StateAttribute::ON);
  hs->setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
  impl->hudContent = new osg::Group;
  impl->hud->addChild(impl->hudContent);
  impl->root->addChild(impl->hud);
  v->setSceneData(impl->root);
  impl->BuildShapes();

  if (std::filesystem::exists(kFont)) {
    impl->font = osgText::readFontFile(kFont);
  }
  if (!impl->font) fmt::print(stderr, "greyzone play: font {} missing; texts use the built-in font\n", kFont);
  v->realize();
  XConnection::Watch(impl->window);  // last: the libraries above set handlers of their own
  return {};
}

std::string Window::Lost() const { return XConnection::Lost(); }

bool Window::HandleEvents(engine::Engine& e, bool play, float /*deltaTime*/) {
  Impl& m = *impl;
  if (!Lost().empty()) return false;
  bool open = true;
  fps::InputBridge* bridge = play ? e.FindObjectOfType<fps::InputBridge>() : nullptr;
  auto press = [&](const char* name, bool down) {
    if (!bridge || !name) return;
    if (down) bridge->SetButton(name, true);
    else m.releaseAfterStep.emplace_back(name);  // a tap within one frame still counts
  };
  const Pointers::Press pressNamed = [&](std::string_view name, bool down) { press(std::string(name).c_str(), down); };
  // The mouse looks and fires only while the screen is the level in play; every panel, overlay,
  // scene change and focus loss gives it back at once, and Alt frees it while held.
  auto capture = [&](bool on) {
    if (on == m.captured) return;
    m.captured = on;
    if (play) SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    if (on) {
      m.pointers.Up(Pointers::kMouse, -1.0f, -1.0f, m.layout, pressNamed);  // lifted off anything
    } else {
      if (m.firing) press("Fire", false);
      m.firing = false;
      m.lookX = m.lookY = 0;
    }
  };
  auto recapture = [&] {
    capture(play && m.focused && !m.alt && bridge && LevelInPlay(e, m.layout, pixelsWide, pixelsHigh, m.answered));
  };
  if (play && (e.ActiveSceneIndex() != m.scene || bridge != m.bridge.Get())) {
    // A new scene, or the level begun again: nothing held goes on into it.
    capture(false);
    m.pointers.Release(pressNamed);
    m.answered.clear();
    m.scene = e.ActiveSceneIndex();
    m.bridge = bridge;
  }
  recapture();
  if (play) SDL_ShowCursor(m.captured ? SDL_DISABLE : SDL_ENABLE);
  // Finger positions are fractions of the window, y down.
  auto fingerX = [&](float fx) { return fx * static_cast<float>(pixelsWide); };
  auto fingerY = [&](float fy) { return (1.0f - fy) * static_cast<float>(pixelsHigh); };
  SDL_Event ev;
  // One button press a frame: later events wait for the next frame, so a press and its frame
  // are one step of the game, as a script's press is.
  bool clicked = false;
  while (!clicked && SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
      // A phone may end an app in the background without a word: leave now, the store committed.
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_TERMINATING:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          SDL_GL_GetDrawableSize(m.window, &pixelsWide, &pixelsHigh);
          if (m.embedded.valid()) {
            m.embedded->resized(0, 0, std::max(1, pixelsWide), std::max(1, pixelsHigh));
            m.embedded->getEventQueue()->windowResize(0, 0, std::max(1, pixelsWide), std::max(1, pixelsHigh));
          }
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          m.focused = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          m.alt = false;  // its release may have gone to another window
          if (!m.focused) m.pointers.Release(pressNamed);
          recapture();
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (!play || ev.button.which == SDL_TOUCH_MOUSEID) break;  // fingers come as finger events
        const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
        const float x = static_cast<float>(ev.button.x), y = static_cast<float>(pixelsHigh - ev.button.y);
        if (ev.button.button == SDL_BUTTON_LEFT && AdOverlay::Covers(e.sdk().ads)) {
          m.pointers.Up(Pointers::kMouse, -1.0f, -1.0f, m.layout, pressNamed);
          if (down) AdOverlay::Press(e.sdk().ads, x, y, pixelsWide, pixelsHigh);
          break;
        }
        if (ev.button.button == SDL_BUTTON_LEFT) {
          if (m.captured) {
            if (down != m.firing) press("Fire", down);
            m.firing = down;
          } else if (down) {
            m.pointers.Down(Pointers::kMouse, x, y, m.layout, pressNamed);
          } else {
            // A click is a press and a release on the same button.
            clicked = m.Lift(Pointers::kMouse, x, y, pressNamed);
          }
        } else if (ev.button.button == SDL_BUTTON_RIGHT) {
          press("Zoom", down);
        }
        break;
      }
      case SDL_MOUSEWHEEL:
        if (ev.wheel.y != 0) {
          press(ev.wheel.y > 0 ? "Mouse Wheel Up" : "Mouse Wheel Down", true);
          press(ev.wheel.y > 0 ? "Mouse Wheel Up" : "Mouse Wheel Down", false);
          press(ev.wheel.y > 0 ? "Select Previous Weapon" : "Select Next Weapon", true);
          press(ev.wheel.y > 0 ? "Select Previous Weapon" : "Select Next Weapon", false);
        }
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        if (m.captured) {
          m.lookX += static_cast<float>(ev.motion.xrel);
          m.lookY += static_cast<float>(ev.motion.yrel);
        } else {
          m.pointers.Motion(Pointers::kMouse, static_cast<float>(ev.motion.x),
                            static_cast<float>(pixelsHigh - ev.motion.y), static_cast<float>(ev.motion.xrel),
                            static_cast<float>(ev.motion.yrel));
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        if (!play) break;
        const float x = fingerX(ev.tfinger.x), y = fingerY(ev.tfinger.y);
        const long long id = static_cast<long long>(ev.tfinger.fingerId);
        if (ev.type == SDL_FINGERDOWN) {
          if (!AdOverlay::Press(e.sdk().ads, x, y, pixelsWide, pixelsHigh))
            m.pointers.Down(id, x, y, m.layout, pressNamed);
        } else if (ev.type == SDL_FINGERUP) {
          clicked = m.Lift(id, x, y, pressNamed);
        } else {
          m.pointers.Motion(id, x, y, ev.tfinger.dx * static_cast<float>(pixelsWide),
                            ev.tfinger.dy * static_cast<float>(pixelsHigh));
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F5 && !ev.key.repeat) {
          // The designer's reload: the running scene again from its file (play --content DIR); a
          // file with faults is refused and the scene stays.
          std::vector<std::string> faults;
          if (engine::SceneRegistry::ReloadSceneFile(e.ActiveSceneIndex(), faults)) e.LoadScene(e.ActiveSceneIndex());
          for (const auto& line : faults) std::fprintf(stderr, "%s\n", line.c_str());
          break;
        }
        if (!play) break;
        const bool down = ev.type == SDL_KEYDOWN;
        const SDL_Keycode key = ev.key.keysym.sym;
        switch (key) {
          case SDLK_w: m.wasd[0] = down; break;
          case SDLK_a: m.wasd[1] = down; break;
          case SDLK_s: m.wasd[2] = down; break;
          case SDLK_d: m.wasd[3] = down; break;
          case SDLK_LALT:
          case SDLK_RALT:
            m.alt = down;
            recapture();
            break;
          default: break;
        }
        if (ev.key.repeat) break;
        press(ButtonForKey(key), down);
        if (key == SDLK_g) press("Throw Grenade", down);
        if (down)
          for (const char* handler : HandlersForKey(key))
            if (handler && ClickHandler(e, handler)) {
              clicked = true;
              break;
            }
        break;
      }
      default:
        break;
    }
  }

  if (play) {
    // The stick and the look reach the game through its device input, as a script's move and look do.
    auto& device = e.GetModule<fps::DeviceInput>();
    float moveX = static_cast<float>(m.wasd[3]) - static_cast<float>(m.wasd[1]);
    float moveY = static_cast<float>(m.wasd[0]) - static_cast<float>(m.wasd[2]);
    // A finger on the move stick steers instead of the keys; one on the look area turns the view.
    if (m.pointers.Steering()) {
      const engine::Vector2 push = m.pointers.Stick();
      moveX = push.x;
      moveY = push.y;
    }
    device.SetMove(moveX, moveY);
    const engine::Vector2 drag = m.pointers.TakeLook();
    if (!m.captured) m.lookX = m.lookY = 0;
    m.lookX += drag.x;
    m.lookY += drag.y;
    if (m.lookX != 0 || m.lookY != 0) {
      const auto* look = e.FindObjectOfType<fps::MouseLook>();
      const float k = kLookDegreesPerPixel * (look ? look->sensitivity : 1.0f);
      device.AddLook(m.lookX * k, -m.lookY * k);  // the mouse's y runs down, a look up is positive
    }
  }
  m.lookX = m.lookY = 0;
  return open;
}

void Window::AfterStep(engine::Engine& e) {
  if (impl->speakers) impl->speakers->Sync(e);
  if (impl->releaseAfterStep.empty()) return;
  if (auto* bridge = e.FindObjectOfType<fps::InputBridge>())
    for (const auto& name : impl->releaseAfterStep) bridge->SetButton(name, false);
  impl->releaseAfterStep.clear();
}

void Window::Draw(engine::Engine& e) {
  if (!Lost().empty()) return;  // nothing left to draw into
  const auto start = std::chrono::steady_clock::now();
  const int w = std::max(1, pixelsWide), h = std::max(1, pixelsHigh);
  impl->SyncWorld(e, w, h);
  impl->SyncUi(e, w, h);
  impl->viewer->frame();
  SDL_GL_SwapWindow(impl->window);
  times.drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ++times.frames;
}

std::string Window::Screenshot(const std::filesystem::path& file) {
  // The graph holds only what the last Draw put there, so it draws again without the engine.
  impl->viewer->frame();
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->readPixels(0, 0, pixelsWide, pixelsHigh, GL_RGB, GL_UNSIGNED_BYTE);
  SDL_GL_SwapWindow(impl->window);
  if (!osgDB::writeImageFile(*image, file.string())) return fmt::format("cannot write {}", file.string());
  return {};
}

}  // namespace gz::app::desktop
