#pragma once
#include "platform/engine/Engine.h"

namespace gz {

// The 2-second "loading" notice shown when no rewarded video is available.
class ShowLoadingAd final : public platform::engine::Component {
 public:
  static constexpr float kShowSeconds = 2.0f;

  platform::engine::Ref<platform::engine::GameObject> LoadingAdPanel;

  // The first one to start registers itself; later ones leave it.
  static inline thread_local platform::engine::RunStatic<platform::engine::Ref<ShowLoadingAd>> m_instance{};

  void Start() override;
  // Shows the panel and hides it 2 s of game time later.
  void ShowLoading();

 private:
  platform::engine::Routine waitHideLoading();
};

}  // namespace gz
