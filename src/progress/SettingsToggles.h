#pragma once
// The settings a player switches in the menu and in a level's pause panel. Each switch stores the
// setting and shows the matching half of the screen's on/off pair; the screens keep their own
// bound handlers and hand over the objects they show.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace gz::progress {

class SettingsToggles final {
 public:
  using ObjectRef = platform::engine::Ref<platform::engine::GameObject>;

  // "Sound" 1 or 0; the listener's volume follows.
  static void SetSound(bool on, const ObjectRef& onMark, const ObjectRef& offMark);
  // "Music" 1 or 0; the screen switches its own music.
  static void SetMusic(bool on, const ObjectRef& onMark, const ObjectRef& offMark);
  // "FireMode" 1 (automatic) or 2 (manual).
  static void SetFireMode(bool automatic, const ObjectRef& onMark, const ObjectRef& offMark);
  // Shows onMark while on and offMark while off; stores nothing.
  static void ShowPair(bool on, const ObjectRef& onMark, const ObjectRef& offMark);
};

}  // namespace gz::progress
