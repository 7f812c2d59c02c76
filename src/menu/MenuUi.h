#pragma once
// Small steps every menu screen repeats: showing objects, writing texts and balances, and playing
// a clip through the audio source of the object tagged "MainCamera".
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/media/AudioSource.h"
#include "platform/store/Saturating.h"
#include "platform/ui/Widgets.h"

namespace gz::menu {
namespace engine = platform::engine;

using platform::ui::At;
using platform::ui::SetText;
using platform::ui::Show;

inline void ShowAt(const std::vector<engine::Ref<engine::GameObject>>& list, int index, bool visible) {
  if (engine::GameObject* g = At(list, index)) g->SetActive(visible);
}

// A stored balance or count as decimal text; a damaged negative value shows as 0, as it buys nothing.
inline void ShowCount(const engine::Ref<platform::ui::Text>& label, std::string_view key) {
  if (platform::ui::Text* t = label.Get())
    t->text = std::to_string(std::max(0, engine::PlayerPrefs::GetInt(key)));
}

[[nodiscard]] inline engine::Ref<engine::GameObject> FindMainCamera() {
  return engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag("MainCamera"));
}

// Through the camera's audio source; nothing without a camera, a source or a clip.
inline void Play(const engine::Ref<engine::GameObject>& cam,
                 const engine::Ref<platform::media::AudioClip>& clip) {
  engine::GameObject* g = cam.Get();
  const platform::media::AudioClip* c = clip.Get();
  if (!g || !c) return;
  if (auto* source = g->GetComponent<platform::media::AudioSource>()) source->PlayOneShot(c);
}

}  // namespace gz::menu
