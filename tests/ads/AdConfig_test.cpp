/*
 * Runs the ad controller against a simulated engine, clock, ad network and event log, and checks
 * what it sends, stores and shows. Fixture tests begin with a fresh engine at a fixed Monday
 * morning; AdConfig::Instance() then creates the controller, whose start-up can send events of its
 * own, so tests that compare whole event lists clear the log first. Daily counts sit in
 * PlayerPrefs beside a float date that decides whether a count still belongs to today, while
 * LoginTime opens a 24-hour window with separate counts. The last group checks the float date
 * conversion on which those counts rest.
 */
#include "ads/AdConfig.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "ads/ShowLoadingAd.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/Settings.h"

namespace gz {
namespace {
namespace engine = platform::engine;
using engine::PlayerPrefs;
using platform::os::DateTime;
using platform::sdk::EventKind;
using platform::sdk::Settings;

// 2026-01-05 10:00:00 +00:00, the scenarios' clock.
const DateTime kMonday = DateTime::FromCivil(2026, 1, 5, 10, 0, 0);

class AdConfigTest : public ::testing::Test {
 protected:
  // The clock is set before a test can create the controller, because the start-up may record the
  // current moment as the first start.
  AdConfigTest() { SetClock(kMonday); }

  // The offset is local time minus universal time in minutes: with 120 the universal epoch reads
  // 02:00 local.
  void SetClock(DateTime local, int offsetMinutes = 0) { engine.os().clock.Set(local, offsetMinutes); }
  platform::sdk::SimulatedAdMediation& Ads() { return engine.sdk().ads; }
  const std::vector<platform::sdk::LoggedEvent>& Events() { return engine.sdk().events.Events(); }

  // Analytics names in the order sent; attribution events as "@token".
  std::vector<std::string> Sent() {
    // Both kinds share one list so that a test can check their order against each other.
    // Parameters are dropped: an event sent plain and again with "Times" appears as the same name
    // twice.
    std::vector<std::string> out;
    for (const auto& e : Events()) out.push_back(e.kind == EventKind::Attribution ? "@" + e.token : e.name);
    return out;
  }
  bool WasSent(const std::string& name) {
    // Whole names are compared, so a sent "rv_show_10" does not pass for "rv_show_1".
    for (const auto& s : Sent())
      if (s == name) return true;
    return false;
  }
  void ClearEvents() { engine.sdk().events.Clear(); }

  // The controller after its start-up, with the start-up's own events forgotten.
  AdConfig* Started() {
    // The first Instance() call runs the start-up, so the log has to be cleared after it. Later
    // calls return the same controller and merely empty the log.
    AdConfig* ad = AdConfig::Instance();
    ClearEvents();
    return ad;
  }
  // A player whose first start left no "LoginTime" (an older version): nothing counts for the
  // first days.
  AdConfig* StartedWithoutFirstDays() {
    // The mark has to be in place before the controller is created: the start-up would otherwise
    // take this for a first start and write LoginTime.
    PlayerPrefs::SetInt("FirstTime", 1);
    return Started();
  }
  // The first start at `moment`, as the ad controller's start-up records it.
  void StartFirstDaysAt(DateTime moment) { Started()->ConvertDateTimeToLongAndSave(moment, "LoginTime"); }

  // Built before the fixture's constructor body runs and destroyed with the fixture, so
  // preferences, events and the controller do not carry over from one test to the next.
  engine::Engine engine;
};

// ---------------------------------------------------------------- the accessor and start-up

TEST_F(AdConfigTest, FirstUseCreatesOneControllerAndStartsTheSdkBeforeTheUseGoesOn) {
  AdConfig* ad = AdConfig::Instance();
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(engine.log().Contains("Add New Singleton AdConfig in Game!"));
  // Fatal, because the next line dereferences the value.
  ASSERT_TRUE(Ads().InitializedAppId().has_value());
  EXPECT_EQ(*Ads().InitializedAppId(), Settings::Get().NetworkAppId());
  const std::vector<std::string> plugins = {ad->networkBannerUnitId, ad->networkInterstitialUnitId,
                                            ad->networkRewardedUnitId, ad->networkNativeUnitId};
  // The comparison covers order as well as content: banner, interstitial, rewarded, native.
  EXPECT_EQ(Ads().Plugins(), plugins);

  EXPECT_EQ(AdConfig::Instance(), ad);
  // A second start-up would register the four units again and make this eight.
  EXPECT_EQ(Ads().Plugins().size(), 4u) << "the start-up runs once per run";
  EXPECT_EQ(engine.FindObjectsOfType<AdConfig>().size(), 1u);
}

TEST_F(AdConfigTest, IdentifiersComeFromTheShippedSettings) {
  AdConfig* ad = AdConfig::Instance();
  const Settings& s = Settings::Get();
  EXPECT_EQ(ad->networkBannerUnitId, s.NetworkBannerUnitId());
  EXPECT_EQ(ad->networkInterstitialUnitId, s.NetworkInterstitialUnitId());
  EXPECT_EQ(ad->networkRewardedUnitId, s.NetworkRewardedUnitId());
  EXPECT_EQ(ad->networkNativeUnitId, s.NetworkNativeUnitId());
}

namespace {
// Defined at namespace scope so that scene 917 exists before a test asks for it. It holds no
// controller, so one found after loading it must have survived the load.
const engine::SceneRegistration otherScene{917, "AdConfigTestScene",
                                           [] { engine::GameObject::Create("scenery"); }};
}  // namespace

TEST_F(AdConfigTest, ControllerSurvivesSceneLoadsAndAControllerPlacedInASceneStartsUpOnce) {
  auto& placed = engine::GameObject::Create("ads").AddComponent<AdConfig>();
  // A placed controller starts up in its first frame rather than when it is added, so the plugins
  // are counted after this step.
  engine.Step(1.0f / 60.0f);  // Start
  EXPECT_EQ(Ads().Plugins().size(), 4u);
  // The accessor adopts the placed controller instead of creating a second one, which would also
  // double the plugin count.
  EXPECT_EQ(AdConfig::Instance(), &placed);
  EXPECT_TRUE(engine.log().Contains("Already exist: AdConfig"));
  engine.LoadScene(917);
  engine.Step(1.0f / 60.0f);
  // The reference was taken before the scene change, so it must be shown to be alive before the
  // controller is compared and used further.
  ASSERT_TRUE(placed.IsAlive());
  EXPECT_EQ(AdConfig::Instance(), &placed);
  EXPECT_EQ(Ads().Plugins().size(), 4u);
}

TEST(AdConfigRuns, EachRunOfTheGameStartsUpOnce) {
  for (int run = 0; run < 2; ++run) {
    // The engine ends with the loop body. A controller or a "started" mark kept from run 0 would
    // leave the second engine's ad network with no plugins.
    engine::Engine game;
    game.os().clock.Set(kMonday, 0);
    (void)AdConfig::Instance();
    (void)AdConfig::Instance();
    EXPECT_EQ(game.sdk().ads.Plugins().size(), 4u) << run;
  }
}

// ---------------------------------------------------------------- the event sender

TEST_F(AdConfigTest, RecordGameLevelSendsToEachSdkWhatItIsGiven) {
  AdConfig* ad = Started();
  // An empty name suppresses the analytics event, and an empty token the attribution event in the
  // next case.
  ad->RecordGameLevel("u8o0mb", "", 0);
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].kind, EventKind::Attribution);
  EXPECT_EQ(Events()[0].token, "u8o0mb");

  ClearEvents();
  ad->RecordGameLevel("", "click_start", 0);
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].kind, EventKind::Analytics);
  EXPECT_TRUE(Events()[0].parameters.empty());

  ClearEvents();
  // A count above zero adds a second analytics event beside the plain one. Three events result:
  // the token, the name alone, and the name with Times = 3.
  ad->RecordGameLevel("ne4zzh", "game_end_1_tf", 3);
  ASSERT_EQ(Sent(), (std::vector<std::string>{"@ne4zzh", "game_end_1_tf", "game_end_1_tf"}));
  EXPECT_TRUE(Events()[1].parameters.empty());
  EXPECT_EQ(Events()[2].parameters, (std::map<std::string, int>{{"Times", 3}}));

  ClearEvents();
  // With both texts empty there is nothing to send, and that is accepted quietly.
  ad->RecordGameLevel("", "", 0);
  EXPECT_TRUE(Events().empty());
}

TEST_F(AdConfigTest, TheScenarioFormOfRecordGameLevelReadsNameTokenAndTimes) {
  AdConfig* ad = Started();
  // A dash marks an empty field. A lone word may go out either way: "u8o0mb" further down is sent
  // as a token, while "show_shop" is sent as a name.
  ad->RecordGameLevelText("- u8o0mb");
  ad->RecordGameLevelText("show_shop");
  ad->RecordGameLevelText("game_end_6_tf ne4zzh 2");
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"@u8o0mb", "show_shop", "@ne4zzh", "game_end_6_tf", "game_end_6_tf"}));
  // The call's own order, token first, reads the same.
  struct Case {
    const char* text;
    std::vector<std::string> sent;
  };
  // The reader sorts out name and token whichever comes first, and a trailing 0 means the same as
  // no count: no event with "Times" follows.
  for (const Case& c : {Case{"ne4zzh game_end_6_tf 0", {"@ne4zzh", "game_end_6_tf"}},
                        Case{"u8o0mb - 0", {"@u8o0mb"}}, Case{"u8o0mb", {"@u8o0mb"}},
                        Case{"- click_start 0", {"click_start"}}, Case{"click_start -", {"click_start"}}}) {
    ClearEvents();
    ad->RecordGameLevelText(c.text);
    EXPECT_EQ(Sent(), c.sent) << c.text;
  }
  ClearEvents();
  // An empty line, a count with letters after it and a fourth word are refused as a whole, so not
  // even the readable part is sent.
  for (const char* bad : {"", "a b 2x", "a b 1 extra"}) ad->RecordGameLevelText(bad);
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(engine.log().Contains("expected \"NAME [TOKEN [TIMES]]\""));
}

// A batch written at the end of a frame is on disk before the next frame runs, so a crash in a
// later frame loses only that frame's events.
TEST(AdConfigEventFile, EventsOfAFinishedFrameSurviveACrashInALaterFrame) {
  const auto folder = std::filesystem::temp_directory_path() / ("gz-ads-crash-" + std::to_string(::getpid()));
  // A failed assertion returns before the cleanup at the end, and process ids repeat, so a folder
  // left by an earlier run is removed first. An old event file would spoil the count below.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The crash needs a process of its own. This test uses no fixture, so no engine is running in
  // the parent when it forks.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::EngineConfig config;
    config.dataDir = folder;
    engine::Engine run(std::move(config));
    run.os().clock.Set(kMonday, 0);
    PlayerPrefs::SetInt("FirstTime", 1);  // no first-start event in the file
    AdConfig::Instance()->RecordGameLevel("", "click_start", 0);
    // Ending the frame is what writes "click_start" to the file.
    run.Step(1.0f / 60.0f);
    // Sent after the step, so this event still waits for the end of its frame. The _exit that
    // follows runs no destructors, and nothing gets a chance to write it on the way out.
    AdConfig::Instance()->RecordGameLevel("", "buy_guns", 0);
    ::_exit(42);  // dies inside the next frame, before its end
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // The unusual exit code shows that the child reached its intended end instead of stopping
  // earlier for another reason.
  ASSERT_EQ(WEXITSTATUS(status), 42);
  const auto events = platform::sdk::EventLog::ReadFile(folder / "analytics.jsonl");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "click_start");
  std::filesystem::remove_all(folder);
}

// ---------------------------------------------------------------- interstitials

TEST_F(AdConfigTest, TheEleventhInterstitialOfADaySendsNoDailyEventAndTheNextDayStartsAgain) {
  // With no first-days window, each show sends just its daily event, so the whole list can be
  // compared.
  AdConfig* ad = StartedWithoutFirstDays();
  for (int n = 1; n <= 10; ++n) {
    ClearEvents();
    // The count is raised before the event is named: the first show stores 1 and sends
    // "int_show_1". From the eleventh on the count still rises but no event goes out.
    ad->ShowNetworkInterstitialAd("");
    EXPECT_EQ(Sent(), std::vector<std::string>{"int_show_" + std::to_string(n)}) << n;
    EXPECT_EQ(PlayerPrefs::GetInt("IntNumbers"), n);
  }
  ClearEvents();
  ad->ShowNetworkInterstitialAd("");
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(PlayerPrefs::GetInt("IntNumbers"), 11);

  // This is 23 hours after Monday 10:00, so it is the calendar day that restarts the count and not
  // a full day gone by.
  SetClock(DateTime::FromCivil(2026, 1, 6, 9, 0, 0));
  ClearEvents();
  ad->ShowNetworkInterstitialAd("");
  EXPECT_EQ(Sent(), std::vector<std::string>{"int_show_1"});
  EXPECT_EQ(PlayerPrefs::GetInt("IntNumbers"), 1);
}

TEST_F(AdConfigTest, InterstitialShowsWhenReadyAndCountsEitherWay) {
  AdConfig* ad = AdConfig::Instance();
  ad->ShowNetworkInterstitialAd("");
  ASSERT_EQ(Ads().Shows().size(), 1u);
  EXPECT_EQ(Ads().Shows()[0].unit, ad->networkInterstitialUnitId);
  ASSERT_FALSE(Ads().Requests().empty());
  EXPECT_TRUE(Ads().Requests().back().autoReload);
  EXPECT_FALSE(ad->isLotteryAd);

  // Without fill nothing more is shown, so Shows() stays at one, yet the request brings the stored
  // count to 2. The count therefore measures requests, not ads seen.
  Ads().interstitialFill = false;
  ad->ShowNetworkInterstitialAd("lottery");
  EXPECT_EQ(Ads().Shows().size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt("IntNumbers"), 2);
  EXPECT_TRUE(ad->isLotteryAd);
  ad->ShowNetworkInterstitialAd("");
  EXPECT_TRUE(ad->isLotteryAd) << "an empty request leaves the lottery mark alone";
}

TEST_F(AdConfigTest, ADailyCountAtTheTopOfTheIntRangeDoesNotOverflow) {
  AdConfig* ad = StartedWithoutFirstDays();
  // Marks the stored count as today's. Without this date the count would restart at 1 and the
  // upper limit would not be reached.
  ad->ConvertDateTimeToLongAndSave(kMonday, "LastInt");
  PlayerPrefs::SetInt("IntNumbers", std::numeric_limits<int>::max());
  ad->ShowNetworkInterstitialAd("");
  // Adding one here would be signed overflow, which C++ leaves undefined, so the count stays at
  // its maximum.
  EXPECT_EQ(PlayerPrefs::GetInt("IntNumbers"), std::numeric_limits<int>::max());
  EXPECT_TRUE(Events().empty());
}

// ---------------------------------------------------------------- rewarded videos

TEST_F(AdConfigTest, RewardedCountersSendTheTimesEventsRightAfterCountsOneToThree) {
  StartFirstDaysAt(kMonday);
  AdConfig* ad = AdConfig::Instance();
  const auto& tokens = Settings::Get();
  for (int n = 1; n <= 11; ++n) {
    ClearEvents();
    ad->ShowNetworkRewardAd("Spin");
    const std::string k = std::to_string(n);
    std::vector<std::string> expected;
    // For n = 2 the list is rv_show_2, the token for count 2, rv_show_2_in24hours and
    // rv_show_2times_in24hours. For n = 4 the last one is missing, and for n = 11 nothing is sent
    // although ReIn24 still becomes 11.
    if (n <= 10) {
      expected = {"rv_show_" + k, "@" + std::string(tokens.RewardedCountToken(n)),
                  "rv_show_" + k + "_in24hours"};
      if (n <= 3) expected.push_back("rv_show_" + k + "times_in24hours");
    }
    EXPECT_EQ(Sent(), expected) << n;
    EXPECT_EQ(PlayerPrefs::GetInt("ReIn24"), n);
  }
}

TEST_F(AdConfigTest, InterstitialFirstDaysEventsCarryTheirCountToken) {
  StartFirstDaysAt(kMonday);
  AdConfig* ad = AdConfig::Instance();
  // The log is not cleared between the two shows, so the order is checked across both: the events
  // of count 1 are complete before those of count 2. Interstitials have no "times" event, unlike
  // rewarded videos.
  ad->ShowNetworkInterstitialAd("");
  ad->ShowNetworkInterstitialAd("");
  const std::string t1(Settings::Get().InterstitialCountToken(1)),
      t2(Settings::Get().InterstitialCountToken(2));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"int_show_1", "@" + t1, "int_show_1_in24hours", "int_show_2",
                                              "@" + t2, "int_show_2_in24hours"}));
}

// LoginTime is written at a moment a float holds exactly, so the window edge is exact too.
TEST(AdConfigFirstDays, TheWindowClosesTwentyFourHoursAfterTheFirstStart) {
  // Floats between 2^30 and 2^31 lie 128 apart, and 1767607168 is 13809431 times 128, so saving it
  // loses nothing.
  const DateTime login = DateTime::FromCivil(1970, 1, 1, 0, 0, 0).AddSeconds(1767607168.0);  // 09:59:28
  struct Case {
    double after;  // seconds after the first start
    bool counted;
  };
  // The end is exclusive: 86399 s still counts and 86400 s does not. A clock set back to 30 s
  // before the first start counts as inside the window.
  for (const Case c : {Case{-30.0, true}, Case{0.0, true}, Case{3600.0, true}, Case{86399.0, true},
                       Case{86400.0, false}, Case{90000.0, false}, Case{30 * 86400.0, false}}) {
    engine::Engine run;
    run.os().clock.Set(login, 0);
    AdConfig* ad = AdConfig::Instance();
    ad->ConvertDateTimeToLongAndSave(login, "LoginTime");
    // Fatal, because a rounded login time would shift the edge by up to 64 s and make the cases at
    // 86399 and 86400 meaningless.
    ASSERT_EQ(PlayerPrefs::GetFloat("LoginTime"), 1767607168.0f);
    run.os().clock.Set(login.AddSeconds(c.after), 0);
    ad->ShowNetworkRewardAd("");
    ad->ShowNetworkInterstitialAd("");
    EXPECT_EQ(PlayerPrefs::GetInt("ReIn24"), c.counted ? 1 : 0) << c.after;
    EXPECT_EQ(PlayerPrefs::GetInt("IntIn24"), c.counted ? 1 : 0) << c.after;
    bool any24 = false;
    for (const auto& e : run.sdk().events.Events())
      any24 = any24 || e.name.find("in24hours") != std::string::npos;
    EXPECT_EQ(any24, c.counted) << c.after;
  }
}

TEST_F(AdConfigTest, WithoutAFirstStartNothingCountsForTheFirstDays) {
  AdConfig* ad = StartedWithoutFirstDays();
  ad->ShowNetworkRewardAd("Spin");
  ad->ShowNetworkInterstitialAd("");
  EXPECT_EQ(PlayerPrefs::GetInt("ReIn24"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("IntIn24"), 0);
  EXPECT_FALSE(engine.sdk().events.Events().empty());
  // The daily events go out alone: the count tokens belong to the first-days events and are absent
  // with them.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"rv_show_1", "int_show_1"}));
}

TEST_F(AdConfigTest, RewardedRequestShowsAnAvailableVideoAndRemembersItsType) {
  AdConfig* ad = AdConfig::Instance();
  ad->ShowNetworkRewardAd("free_coin");
  EXPECT_TRUE(Ads().RewardedShowing());
  EXPECT_EQ(ad->currentType, "free_coin");
  EXPECT_FALSE(engine.log().Contains("No rewarded video is available"));
}

TEST_F(AdConfigTest, CurrentTypeIsSetEvenWhenNoVideoIsAvailable) {
  // An unfilled request still stores the type, raises the count and sends the daily event. The
  // difference lies in the video not showing and in the log message.
  Ads().rewardedFill = false;
  AdConfig* ad = AdConfig::Instance();
  ad->ShowNetworkRewardAd("FreeEngery");
  EXPECT_FALSE(Ads().RewardedShowing());
  EXPECT_EQ(ad->currentType, "FreeEngery");
  EXPECT_TRUE(engine.log().Contains("No rewarded video is available"));
  EXPECT_EQ(PlayerPrefs::GetInt("ReNumbers"), 1);
  EXPECT_TRUE(WasSent("rv_show_1"));
}

// Two requests without fill 1 s apart: the first request's routine hides the notice at 2 s,
// the second's finds it hidden at 3 s.
TEST_F(AdConfigTest, TheLoadingNoticeOfTwoUnfilledRequestsHidesTwoSecondsAfterTheFirst) {
  Ads().rewardedFill = false;
  auto& canvas = engine::GameObject::Create("canvas");
  auto& panel = engine::GameObject::Create("LoadingAdPanel", &canvas.transform());
  // The panel starts hidden, so the notice component sits on the canvas, which stays active and
  // lets it start.
  panel.SetActive(false);
  auto& notice = canvas.AddComponent<ShowLoadingAd>();
  notice.LoadingAdPanel = &panel;
  // Until this frame has run, no notice is registered and a request would find none to show.
  engine.Step(1.0f / 60.0f);  // registers
  ASSERT_EQ(ShowLoadingAd::m_instance.Get().Get(), &notice);

  const double start = engine.time().time;
  AdConfig::Instance()->ShowNetworkRewardAd("Spin");
  EXPECT_TRUE(panel.activeSelf());
  engine.StepSeconds(1.0f);
  // This request comes while the notice is still up, and its own routine ends at about 3 s. It
  // must not extend the first routine's two seconds.
  AdConfig::Instance()->ShowNetworkRewardAd("Spin");
  EXPECT_TRUE(panel.activeSelf());
  double hiddenAt = -1.0;
  // Running to 3.5 s takes in the end of the second routine, which must not bring the panel back.
  while (engine.time().time - start < 3.5) {
    engine.Step(1.0f / 60.0f);
    if (hiddenAt < 0.0 && !panel.activeSelf()) hiddenAt = engine.time().time - start;
    if (hiddenAt >= 0.0) {
      EXPECT_FALSE(panel.activeSelf()) << "hidden once, hidden for good";
    }
  }
  // Time advances in frames, so the panel may disappear up to one frame away from the two-second
  // mark.
  EXPECT_NEAR(hiddenAt, 2.0, 1.0 / 60.0 + 1e-6);
}

TEST_F(AdConfigTest, NoNoticeIsShownWithoutARegisteredNotice) {
  Ads().rewardedFill = false;
  // The panel carries the usual name but no notice component, which shows that the controller does
  // not look it up by name.
  auto& panel = engine::GameObject::Create("LoadingAdPanel");
  panel.SetActive(false);
  AdConfig::Instance()->ShowNetworkRewardAd("Spin");
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("ReNumbers"), 1);
}

// ---------------------------------------------------------------- banners and materials

TEST_F(AdConfigTest, BannersUseTheNativeUnitAtTheGivenAnchor) {
  AdConfig* ad = AdConfig::Instance();
  ad->LoadNetworkBannerAd(AdConfig::kBottomCenter);
  ASSERT_TRUE(Ads().Banner().has_value());
  // The banner is requested with the native unit, although a banner unit exists and is registered
  // at start-up. Code that swaps the two changes which unit the network is asked for.
  EXPECT_EQ(Ads().Banner()->unit, ad->networkNativeUnitId);
  EXPECT_EQ(Ads().Banner()->anchor, 5);
  EXPECT_EQ(Ads().Banner()->sceneName, "");
  EXPECT_EQ(Ads().Banner()->layoutName, "");
  ad->DestroyNetworkBannerAd();
  EXPECT_FALSE(Ads().Banner().has_value());
}

TEST_F(AdConfigTest, GreyMaterialUsesTheGreyShaderOrLogsNull) {
  AdConfig* ad = AdConfig::Instance();
  platform::media::Material* grey = ad->GetGrayMat();
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->shaderName, "MyShader/UIImageGrey");
  EXPECT_NE(ad->GetGrayMat(), grey) << "a new material each time";
  // Checked before the shader is removed, so the "null" found afterwards must come from the failed
  // call.
  EXPECT_FALSE(engine.log().Contains("null"));
  platform::media::Shader::Remove("MyShader/UIImageGrey");
  EXPECT_EQ(ad->GetGrayMat(), nullptr);
  EXPECT_TRUE(engine.log().Contains("null"));
}

// ---------------------------------------------------------------- float dates

TEST_F(AdConfigTest, AFloatDateHoldsMultiplesOf128SecondsOnTheSameDay) {
  struct Case {
    DateTime moment;
    int offsetMinutes;
  };
  // The moments cover offsets on both sides of universal time. Two lie close to midnight, at 00:05
  // and 23:57, where rounding by at most 64 s must still not change the day.
  for (const Case c : {Case{DateTime::FromCivil(2026, 1, 5, 12, 0, 30), 0},
                       Case{DateTime::FromCivil(2026, 1, 5, 12, 0, 30), 330},
                       Case{DateTime::FromCivil(2026, 7, 31, 0, 5, 0), -480},
                       Case{DateTime::FromCivil(2026, 12, 31, 23, 57, 0), 60}}) {
    // The conversion takes the offset from the clock, so saving and reading back have to happen
    // under the same setting.
    SetClock(c.moment, c.offsetMinutes);
    AdConfig* ad = AdConfig::Instance();
    ad->ConvertDateTimeToLongAndSave(c.moment, "LastRe");
    const float stored = PlayerPrefs::GetFloat("LastRe");
    // For the first case the exact value is 1767614430. The nearest multiple of 128 is 1767614464,
    // so the date reads back as 12:01:04, 34 s late.
    EXPECT_EQ(std::fmod(static_cast<double>(stored), 128.0), 0.0);
    const DateTime back = AdConfig::ConvertLongToDateTime(static_cast<std::int64_t>(stored));
    EXPECT_LE(std::fabs(back.SecondsSince(c.moment)), 64.0);
    EXPECT_TRUE(AdConfig::IsSameTheDay(back, c.moment));
    EXPECT_EQ(AdConfig::ReadFloatDate("LastRe"), back);
  }
}

TEST_F(AdConfigTest, TheScenarioFormOfAFloatDateSaveRefusesAMomentThatIsNoDate) {
  AdConfig* ad = Started();
  for (const char* bad :
       {"", "2026-02-30 10:00:00 LastRe", "2026-01-05 LastRe", "10:00:00 2026-01-05 LastRe"})
    ad->ConvertDateTimeToLongAndSaveText(bad);
  // Zero is what an unwritten key returns, so none of the refused texts stored a date.
  EXPECT_EQ(PlayerPrefs::GetFloat("LastRe"), 0.0f);
  EXPECT_TRUE(engine.log().Contains("expected \"[YYYY-MM-DD HH:MM:SS] KEY\""));
  ad->ConvertDateTimeToLongAndSaveText("2026-01-04 12:00:00 LastRe");
  EXPECT_FALSE(AdConfig::IsSameTheDay(AdConfig::ReadFloatDate("LastRe"), kMonday));
}

TEST_F(AdConfigTest, TheFloatDateZeroIsTheUniversalEpochInLocalTime) {
  SetClock(kMonday, 120);
  EXPECT_EQ(AdConfig::LocalEpoch(), DateTime::FromCivil(1970, 1, 1, 2, 0, 0));
  EXPECT_EQ(AdConfig::ConvertLongToDateTime(0), DateTime::FromCivil(1970, 1, 1, 2, 0, 0));
  // Negative seconds count back from the local epoch: 7200 s before 02:00 is midnight.
  EXPECT_EQ(AdConfig::ConvertLongToDateTime(-7200), DateTime::FromCivil(1970, 1, 1, 0, 0, 0));
  // An unwritten key reads as zero and thus as a day in 1970, which is not today, so a first count
  // starts at 1.
  EXPECT_EQ(AdConfig::ReadFloatDate("never written"), AdConfig::LocalEpoch());
  // 2026-01-05 10:00 UTC is 1767607200 s after the epoch; at +02:00 that is 12:00 local.
  EXPECT_EQ(AdConfig::ConvertLongToDateTime(1767607200), DateTime::FromCivil(2026, 1, 5, 12, 0, 0));
}

TEST_F(AdConfigTest, WildStoredFloatDatesClampInsteadOfOverflowing) {
  EXPECT_EQ(AdConfig::FloatDateSeconds(std::nanf("")), 0);
  // The fraction is cut toward zero, giving -12 and not -13.
  EXPECT_EQ(AdConfig::FloatDateSeconds(-12.9f), -12);
  // Casting an out-of-range float to an integer is undefined in C++, so infinity and huge values
  // are brought to the ends of the 64-bit range first.
  EXPECT_GT(AdConfig::FloatDateSeconds(std::numeric_limits<float>::infinity()), 9'000'000'000'000'000'000);
  EXPECT_LT(AdConfig::FloatDateSeconds(-std::numeric_limits<float>::max()), -9'000'000'000'000'000'000);
  // Seconds beyond the calendar stop at its first or last moment instead of wrapping round to an
  // ordinary date.
  EXPECT_EQ(AdConfig::ConvertLongToDateTime(std::numeric_limits<std::int64_t>::max()), DateTime::MaxValue());
  EXPECT_EQ(AdConfig::ConvertLongToDateTime(std::numeric_limits<std::int64_t>::min()), DateTime::MinValue());
  PlayerPrefs::SetFloat("LastInt", std::numeric_limits<float>::max());
  // If the wild date passed for today, the next show would store 5 instead of 1.
  PlayerPrefs::SetInt("IntNumbers", 4);
  AdConfig::Instance()->ShowNetworkInterstitialAd("");
  EXPECT_EQ(PlayerPrefs::GetInt("IntNumbers"), 1) << "a date far in the future is not today";
}

}  // namespace
}  // namespace gz
