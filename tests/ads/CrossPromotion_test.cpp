/*
 * Tests cross-promotion panels and a walk through Android permissions, both on a simulated device.
 * A link number selects a panel and a store address at the same list position; closing or
 * following a link may also restart game time, depending on which other panel is up. The
 * permission walk keeps its position in an index reached through the class, checks once when
 * started and again after each interval, and moves on when the current entry is granted. Its tests
 * therefore pass simulated seconds between setting an answer and looking at the result.
 */
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AndroidPermissionMgr.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/Settings.h"
#include "support/SceneFixture.h"

namespace gz {
namespace {
namespace engine = platform::engine;

class AdsManagerTest : public test::SceneFixture {
 protected:
  AdsManagerTest() {
    auto& g = Make("AdsManager");
    ads = &g.AddComponent<AdsManager>();
    // Panel and link lists run in parallel: OnLink2 uses entry 1 of both, the second panel and
    // "com.two".
    for (int i = 1; i <= AdsManager::kPanels; ++i)
      ads->staticAds.emplace_back(&Make("AdsManager" + std::to_string(i) + "Panel"));
    ads->adLink = {"com.one", "com.two", "com.three"};
    pause = &Make("panelPause");
    pause->SetActive(false);
    ads->panelPause = engine::Ref<engine::GameObject>(pause);
    loading = &Make("panelLoading");
    loading->SetActive(false);
    ads->panelLoading = engine::Ref<engine::GameObject>(loading);
    // Runs the manager's start after its panels are assigned. The network check made there is what
    // StartNotesTheNetwork reads.
    Frames(1);
  }
  const std::vector<std::string>& Opened() { return engine.os().links.Opened(); }
  AdsManager* ads = nullptr;
  engine::GameObject* pause = nullptr;
  engine::GameObject* loading = nullptr;
};

TEST_F(AdsManagerTest, ALinkOpensItsStorePageHidesItsPanelAndResumesUnlessPaused) {
  const std::string prefix = platform::sdk::Settings::Get().CrossPromotionStorePrefix();
  for (const bool paused : {false, true}) {
    pause->SetActive(paused);
    // Time is stopped anew for each case, so a scale of 1 afterwards must come from the link. With
    // the pause panel up it has to stay 0.
    engine::Time::SetTimeScale(0.0f);
    ads->staticAds[1].Get()->SetActive(true);
    ads->OnLink2();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), paused ? 0.0f : 1.0f);
    EXPECT_EQ(Opened().back(), prefix + "com.two");
    EXPECT_FALSE(ads->staticAds[1].Get()->activeSelf());
    // The first panel was active from the start and must stay so: a link closes its own panel
    // alone.
    EXPECT_TRUE(ads->staticAds[0].Get()->activeSelf());
  }
}

TEST_F(AdsManagerTest, OfflineALinkStillOpensItsStorePageAndClosesItsPanel) {
  engine.os().network.SetReachable(false);
  // The check reports the missing network, but following a link does not depend on it.
  EXPECT_FALSE(ads->CheckInternet());
  ads->OnLink3();
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0], platform::sdk::Settings::Get().CrossPromotionStorePrefix() + "com.three");
  EXPECT_FALSE(ads->staticAds[2].Get()->activeSelf());
}

TEST_F(AdsManagerTest, CloseHidesEveryPanelAndResumesOnlyOverTheLoadingPanel) {
  for (const bool loadingShown : {false, true}) {
    loading->SetActive(loadingShown);
    engine::Time::SetTimeScale(0.0f);
    for (auto& p : ads->staticAds) p.Get()->SetActive(true);
    // Hiding the panels does not depend on the loading panel; restarting time does.
    ads->OnCross();
    for (auto& p : ads->staticAds) EXPECT_FALSE(p.Get()->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), loadingShown ? 1.0f : 0.0f);
  }
}

TEST_F(AdsManagerTest, StartNotesTheNetwork) {
  EXPECT_TRUE(ads->internetAvailable);
}

class PermissionWalkTest : public test::SceneFixture {
 protected:
  PermissionWalkTest() {
    mgr = AndroidPermissionMgr::Instance();
    mgr->permissionList = {"A", "B", "C"};
  }
  platform::os::Permissions& Device() { return engine.os().permissions; }
  // Counts requests whatever became of them, whether refused, granted or still unanswered.
  int Asked(const std::string& name) {
    int n = 0;
    for (const auto& r : Device().Requests()) n += r == name;
    return n;
  }
  AndroidPermissionMgr* mgr = nullptr;
};

TEST_F(PermissionWalkTest, AllGrantedAsksNothingAndStopsAtTheLastEntry) {
  for (const char* p : {"A", "B", "C"}) Device().Grant(p);
  mgr->StartCheckPermission(2.0f);
  // Long enough for further checks at the 2 s interval. The index must rest on 2, the last valid
  // position, and not run on to 3.
  Seconds(5.0f);
  EXPECT_TRUE(Device().Requests().empty());
  EXPECT_EQ(*AndroidPermissionMgr::index, 2);
}

TEST_F(PermissionWalkTest, ARefusedPermissionIsAskedAgainEveryIntervalUntilGranted) {
  Device().Grant("A");
  // Set before the walk starts, because the first check asks at once and takes this answer.
  Device().Answer("B", false);  // the first request for B is refused
  mgr->StartCheckPermission(2.0f);
  EXPECT_EQ(Asked("B"), 1);
  EXPECT_EQ(*AndroidPermissionMgr::index, 1);
  // Just past the 2 s interval, so exactly one more check has run.
  Seconds(2.1f);
  EXPECT_EQ(Asked("B"), 2);  // unanswered now: the game goes on
  // The grant is noticed at the next check, which then moves on to C without asking for B a third
  // time.
  Device().Answer("B", true);
  Seconds(2.0f);
  EXPECT_EQ(Asked("C"), 1);
  EXPECT_EQ(Asked("B"), 2);
  EXPECT_EQ(*AndroidPermissionMgr::index, 2);
}

TEST_F(PermissionWalkTest, AnEmptyOrShrunkListAsksForNothing) {
  mgr->permissionList.clear();
  mgr->StartCheckPermission(1.0f);
  *AndroidPermissionMgr::index = 5;
  // The index of 5 now lies beyond a list of one entry, so the walk must compare it with the size
  // before reading.
  mgr->permissionList = {"A"};
  mgr->StartCheckPermission(1.0f);
  Seconds(2.0f);
  EXPECT_TRUE(Device().Requests().empty());
}

TEST_F(PermissionWalkTest, PhoneStateAsksForBothUnlessGrantedThenDropsTheMarker) {
  mgr->CheckREADPHONESTATE();
  ASSERT_EQ(Device().Requests().size(), 2u);
  EXPECT_EQ(Device().Requests()[0], AndroidPermissionMgr::kReadPhoneState);
  EXPECT_EQ(Device().Requests()[1], AndroidPermissionMgr::kChangeNetworkState);
  ASSERT_TRUE(mgr->dialog);
  Device().Grant(AndroidPermissionMgr::kReadPhoneState);
  Device().Grant(AndroidPermissionMgr::kChangeNetworkState);
  // With both permissions granted this call adds no request, so the total stays at two. The marker
  // is looked for one frame later.
  mgr->CheckREADPHONESTATE();
  Frames(1);
  EXPECT_FALSE(mgr->dialog);
  EXPECT_EQ(Device().Requests().size(), 2u);
}

}  // namespace
}  // namespace gz
