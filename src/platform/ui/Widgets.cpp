/*
 * Carries changes and clicks from the widgets to their listeners, and registers the widget types
 * by name for reflection. A slider or toggle stores its new state before it tells anyone and
 * ignores a call that changes nothing. A button passes a click to the session listener, then the
 * scene's handler, then its own list. The constants at the end do their work while they are
 * initialised, so nothing has to call them.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>

#include "platform/engine/Reflection.h"
#include "platform/media/ClipPlayer.h"

namespace platform::ui {
void Slider::SetValue(float v) {
  const float clamped = std::clamp(v, minValue, maxValue);
  // Compared after clamping: with a range of 0 to 1 and current at 1, SetValue(5) becomes 1 and
  // notifies nobody.
  if (clamped == current) return;
  // Stored before the calls, so a listener that reads value() gets the new number, and one that
  // sets it again stops at the check above.
  current = clamped;
  if (onValueChanged) onValueChanged(current);
  if (!handler.empty()) engine::Reflection::Call(target.Get(), handler);
}

void Slider::SetValueWithoutNotify(float v) {
  current = std::clamp(v, minValue, maxValue);
}

// A toggle starts off, so a first SetIsOn(false) tells nobody. Writing the bound isOn property
// comes through here too, and so notifies.
void Toggle::SetIsOn(bool v) {
  if (v == on) return;
  on = v;
  if (onValueChanged) onValueChanged(on);
}

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  // This listener does not count towards the result: with no handler and an empty onClick it still
  // hears the click, yet Click returns false.
  if (const auto& listener = clicked.Get()) listener(*this);
  bool called = false;
  if (engine::Component* t = target.Get(); t && !handler.empty()) {
    if (engine::Reflection::Call(t, handler, argument)) {
      called = true;
    } else {
      // A failed call is only logged; the onClick listeners below still run and can make the
      // result true.
      engine::Log::Error("Button '" + name() + "': " + engine::Reflection::ClassName(*t) +
                         " has no handler '" + handler + "'.");
    }
  }
  for (auto& fn : onClick) {
    fn();
    called = true;
  }
  return called;
}

namespace {
// Clips move UI elements through their anchored position, so the layout and the clicks follow.
const bool placedByClips = [] {
  media::ClipPlayer::uiPlacement.read = [](const engine::GameObject& g, engine::Vector2& anchored) {
    const auto* rect = g.GetComponent<RectTransform>();
    // Without a RectTransform, anchored keeps the caller's value and the result is false.
    if (rect) anchored = rect->anchoredPosition;
    return rect != nullptr;
  };
  media::ClipPlayer::uiPlacement.write = [](engine::GameObject& g, engine::Vector2 anchored) {
    if (auto* rect = g.GetComponent<RectTransform>()) rect->anchoredPosition = anchored;
  };
  return true;
}();
const bool boundRect = engine::Bind<RectTransform>("RectTransform")
                           .Field("anchorMin", &RectTransform::anchorMin)
                           .Field("anchorMax", &RectTransform::anchorMax)
                           .Field("pivot", &RectTransform::pivot)
                           .Field("anchoredPosition", &RectTransform::anchoredPosition)
                           .Field("sizeDelta", &RectTransform::sizeDelta);
const bool boundText = engine::Bind<Text>("Text")
                           .Field("text", &Text::text)
                           .Field("fontSize", &Text::fontSize)
                           .Field("color", &Text::color);
const bool boundImage = engine::Bind<Image>("Image")
                            .Field("fillAmount", &Image::fillAmount)
                            .Field("material", &Image::material)
                            .Field("sprite", &Image::sprite)
                            .Field("raycastTarget", &Image::raycastTarget)
                            .Field("color", &Image::color);
// Writing value by name uses the quiet setter and notifies nobody, while the SetValue operation
// does notify.
const bool boundSlider = engine::Bind<Slider>("Slider")
                             .Field("minValue", &Slider::minValue)
                             .Field("maxValue", &Slider::maxValue)
                             .Field("target", &Slider::target)
                             .Field("handler", &Slider::handler)
                             .Property(
                                 "value", [](const Slider& s) { return s.value(); },
                                 [](Slider& s, float v) { s.SetValueWithoutNotify(v); })
                             .Operation("SetValue", &Slider::SetValue);
const bool boundToggle =
    engine::Bind<Toggle>("Toggle")
        .Property(
            "isOn", [](const Toggle& t) { return t.isOn(); }, [](Toggle& t, bool v) { t.SetIsOn(v); })
        .Operation("SetIsOn", &Toggle::SetIsOn);
const bool boundButton = engine::Bind<Button>("Button")
                             .Field("interactable", &Button::interactable)
                             .Field("target", &Button::target)
                             .Field("handler", &Button::handler)
                             .Field("argument", &Button::argument)
                             .Operation("Click", &Button::Click);
const bool boundScaler = engine::Bind<CanvasScaler>("CanvasScaler")
                             .Field("referenceResolution", &CanvasScaler::referenceResolution)
                             .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}  // namespace

}  // namespace platform::ui
