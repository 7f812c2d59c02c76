/*
 * Start puts up the hint and the banner, then hands over to the Waiter routine, which takes the
 * banner down and changes scene. Both read the stored level and compare it with the same limit, so
 * the banner's load and its removal stay paired.
 */
#include "level/LoadingController.h"

#include "ads/AdConfig.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/sdk/Settings.h"
#include "progress/PrefKeys.h"

namespace gz {
namespace {
using engine::PlayerPrefs;

constexpr int kLastTutorialLevel = 5;
constexpr float kLoadingSeconds = 3.0f;

}  // namespace

void LoadingController::Start() {
  const int level = PlayerPrefs::GetInt(keys::kLevelCount);
  if (level > kLastTutorialLevel) AdConfig::Instance()->LoadNetworkBannerAd(AdConfig::kTopCenter);
  int hint = -1;
  // Level 3 shows hint 2, a level past the limit draws one at random, and a level of 0 or less
  // leaves -1, which shows none.
  if (level >= 1 && level <= kLastTutorialLevel)
    hint = level - 1;
  else if (level > kLastTutorialLevel)
    hint = engine::Random::Range(0, kLastTutorialLevel);
  if (hint >= 0 && hint < static_cast<int>(guidanceText.size()))
    if (engine::GameObject* g = guidanceText[static_cast<std::size_t>(hint)].Get()) g->SetActive(true);
  StartCoroutine(Waiter());
}

engine::Routine LoadingController::Waiter() {
  // Real time keeps this wait running even if the time scale is 0.
  co_await engine::WaitForSecondsRealtime{kLoadingSeconds};
  if (PlayerPrefs::GetInt(keys::kLevelCount) > kLastTutorialLevel)
    AdConfig::Instance()->DestroyNetworkBannerAd();
  engine::SceneManager::LoadScene(platform::sdk::Settings::Get().LevelSceneIndex());
}

namespace {
const bool bound = engine::Bind<LoadingController>("LoadingController")
                       .Field("guidanceText", &LoadingController::guidanceText)
                       .Operation("Waiter", &LoadingController::Waiter);
}  // namespace

}  // namespace gz
