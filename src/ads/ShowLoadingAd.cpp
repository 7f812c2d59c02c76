#include "ads/ShowLoadingAd.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace engine = platform::engine;

namespace {}  // namespace

void ShowLoadingAd::Start() {
  if (!m_instance.Get()) m_instance = engine::Ref<ShowLoadingAd>(this);
}

void ShowLoadingAd::ShowLoading() {
  if (auto* panel = LoadingAdPanel.Get()) panel->SetActive(true);
  // NOTE: every call starts its own hide; an earlier one may hide a later notice early.
  StartCoroutine(waitHideLoading());
}

engine::Routine ShowLoadingAd::waitHideLoading() {
  co_await engine::WaitForSeconds{kShowSeconds};
  if (auto* panel = LoadingAdPanel.Get()) panel->SetActive(false);
}

namespace {
const bool bound = engine::Bind<ShowLoadingAd>("ShowLoadingAd")
                       .Operation("ShowLoading", &ShowLoadingAd::ShowLoading)
                       .Field("LoadingAdPanel", &ShowLoadingAd::LoadingAdPanel)
                       .Static("m_instance", [] { return &ShowLoadingAd::m_instance; });
}  // namespace

}  // namespace gz
