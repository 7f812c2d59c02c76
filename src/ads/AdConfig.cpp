/*
 * Requests interstitial and rewarded ads, counts the requests in the saved preferences and sends
 * the matching events. Whichever of Instance() and Start() comes first runs StartUp, which
 * prepares the ad SDK and then does the start-up bookkeeping. A show method asks the SDK for its
 * ad, then updates a count for the day and one for the first 24 hours, and RecordGameLevel sends
 * what those counts call for. Moments are saved as float seconds from LocalEpoch(), and the day's
 * count must be updated before the new moment replaces the old one. The Text methods parse
 * single-string calls into the same operations.
 */
#include "ads/AdConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "ads/EventNames.h"
#include "ads/SentEvents.h"
#include "ads/ShowLoadingAd.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ScriptArguments.h"
#include "platform/engine/Singleton.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/Identifiers.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/Settings.h"
#include "platform/store/Saturating.h"

namespace gz {
namespace engine = platform::engine;
using engine::Engine;
using engine::PlayerPrefs;
using platform::os::DateTime;
using platform::sdk::Settings;

namespace {
// Each request kind has three saved values: the day's count, the moment of the last request and
// the first-days count. These strings are the names in the player's saved data, so changing one
// makes its count start again.
constexpr std::string_view kIntNumbers = "IntNumbers";
constexpr std::string_view kLastInt = "LastInt";
constexpr std::string_view kIntIn24 = "IntIn24";
constexpr std::string_view kReNumbers = "ReNumbers";
constexpr std::string_view kLastRe = "LastRe";
constexpr std::string_view kReIn24 = "ReIn24";
constexpr std::string_view kLoginTime = "LoginTime";
constexpr std::string_view kGreyShader = "MyShader/UIImageGrey";

// A saved count at the top of the int range stays there instead of overflowing.
int CountUp(int n) {
  return platform::store::SaturatingAdd(n, 1);
}

// Zero is CountFirstDays' answer for "not counted", so the lower bound keeps it from sending an
// event; the upper bound keeps n within the numbered events and tokens.
bool IsCounted(int n) {
  return n >= 1 && n <= AdConfig::kCountedRequests;
}

// "YYYY-MM-DD" and "HH:MM:SS" as a local moment.
std::optional<DateTime> ParseMoment(const std::string& date, const std::string& time) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  char end = 0;
  // The trailing %c catches leftover text: "2024-02-03" converts three values, but "2024-02-03x"
  // converts four and is refused.
  if (std::sscanf(date.c_str(), "%d-%d-%d%c", &y, &mo, &d, &end) != 3) return std::nullopt;
  if (std::sscanf(time.c_str(), "%d:%d:%d%c", &h, &mi, &sec, &end) != 3) return std::nullopt;
  return DateTime::TryFromCivil(y, mo, d, h, mi, sec);
}

// Zero-padded in the form ParseMoment accepts, such as "2024-02-03 04:05:06", so a logged moment
// can be used again in a scenario.
std::string FormatMoment(const DateTime& m) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", m.Year(), m.Month(), m.Day(), m.Hour(),
                     m.Minute(), m.Second());
}

}  // namespace

AdConfig::AdConfig() {
  const Settings& s = Settings::Get();
  networkAppId = s.NetworkAppId();
  networkBannerUnitId = s.NetworkBannerUnitId();
  networkInterstitialUnitId = s.NetworkInterstitialUnitId();
  networkRewardedUnitId = s.NetworkRewardedUnitId();
  networkNativeUnitId = s.NetworkNativeUnitId();
}

// Null when the singleton gives no instance. The flag is shared by all instances, so a later
// controller in the same run does not repeat the start-up.
AdConfig* AdConfig::Instance() {
  AdConfig* ad = engine::Singleton<AdConfig>::Instance();
  // Here rather than in Awake: the use that made the controller must already see what the
  // start-up stored.
  if (ad && !startedUp.Get()) ad->StartUp();
  return ad;
}

void AdConfig::Awake() {}

// A controller placed in a scene starts up even if nothing has used it yet.
void AdConfig::Start() {
  if (!startedUp.Get()) StartUp();
}

void AdConfig::StartUp() {
  // Set before the steps below, so that a call to Instance() from inside one of them, such as a
  // new-day hook, returns at once instead of starting up again.
  startedUp = true;
  engine::DontDestroyOnLoad(gameObject());
  auto& ads = Engine::Current().sdk().ads;
  ads.Initialize(networkAppId);
  for (const std::string* unit :
       {&networkBannerUnitId, &networkInterstitialUnitId, &networkRewardedUnitId, &networkNativeUnitId})
    ads.LoadPlugin(*unit);
  Subscribe();
  // On a first start this stores "LoginTime", which InFirstDays needs; the request that made the
  // controller then already counts as one of the first days.
  RecordStart();
  CheckFreeOffers();
  ReArmFreeLottery();
}

// ---------------------------------------------------------------- events

void AdConfig::RecordGameLevel(const std::string& attributionToken, const std::string& eventName, int times) {
  auto& sdk = Engine::Current().sdk();
  // Taken before anything is sent, so that this and the size at the end enclose just the events
  // this call added.
  const std::size_t first = sdk.events.Events().size();
  if (!attributionToken.empty()) sdk.attribution.TrackEvent(attributionToken);
  if (!eventName.empty()) sdk.analytics.LogEvent(eventName);
  // A positive count adds a second event to the plain one: "show_shop" with 2 sends "show_shop",
  // then "show_shop" with Times = 2.
  if (times > 0) sdk.analytics.LogEvent(eventName, "Times", times);
  SentEvents::Current().Add(first, sdk.events.Events().size());
}

void AdConfig::RecordGameLevelText(const std::string& spec) {
  std::istringstream words(spec);
  std::string first, second, times, extra;
  words >> first >> second >> times >> extra;
  int count = 0;
  if (!times.empty()) {
    std::size_t used = 0;
    try {
      count = std::stoi(times, &used);
    } catch (const std::exception&) {
      // Text with no number or one too large for int lands here. TIMES is not empty at this point,
      // so zero characters used fails the length check below, just as "2x" does with one of two
      // used.
      used = 0;
    }
    if (used != times.size()) {
      engine::Log::Error(fmt::format("RecordGameLevel \"{}\": TIMES must be a whole number", spec));
      return;
    }
  }
  if (first.empty() || !extra.empty()) {
    engine::Log::Error(fmt::format("RecordGameLevel \"{}\": expected \"NAME [TOKEN [TIMES]]\"", spec));
    return;
  }
  // The name comes first, but the call's own order (token, name, times) reads the same: a word in
  // the token form beside one that is not is the token, wherever it stands.
  const auto tokenForm = [](const std::string& w) { return platform::sdk::IsValidAttributionToken(w); };
  const auto none = [](const std::string& w) { return w.empty() || w == "-"; };
  std::string name = first, token = second;
  // "ne4zzh game_end_1_tf 0" is swapped because only its first word has the token form, and a lone
  // token such as "u8o0mb" moves out of the name's place in the same way.
  const bool firstIsToken = tokenForm(first) && !tokenForm(second);
  // Covers "-" followed by a plain name, which would otherwise be sent as a token. "- u8o0mb"
  // stays as it is, since its second word has the token form.
  const bool secondIsName = none(first) && !none(second) && !tokenForm(second);
  if (firstIsToken || secondIsName) std::swap(name, token);
  RecordGameLevel(none(token) ? std::string() : token, none(name) ? std::string() : name, count);
}

// ---------------------------------------------------------------- ad requests

void AdConfig::ShowNetworkInterstitialAd(const std::string& lotteryAd) {
  // Raised before the ad is shown, because OnInterstitialClosed pays the lottery only while this
  // is set, and clears it after paying.
  if (!lotteryAd.empty()) isLotteryAd = true;
  auto& ads = Engine::Current().sdk().ads;
  ads.RequestInterstitial(networkInterstitialUnitId, true);
  if (ads.IsInterstitialReady(networkInterstitialUnitId)) ads.ShowInterstitial(networkInterstitialUnitId);
  // Requests are counted whether or not an ad was ready. CountToday reads the previous moment
  // under kLastInt, so the save must follow it; the other way round, each request would look like
  // a second one today and the count would not restart on a new day.
  CountToday(kIntNumbers, kLastInt, false);
  ConvertDateTimeToLongAndSave(Now(), std::string(kLastInt));
  if (const int n = CountFirstDays(kIntIn24); IsCounted(n))
    RecordGameLevel(std::string(Settings::Get().InterstitialCountToken(n)), events::IntShowIn24Hours(n), 0);
}

void AdConfig::ShowNetworkRewardAd(const std::string& type) {
  auto& ads = Engine::Current().sdk().ads;
  ads.RequestRewardedVideo(networkRewardedUnitId, true);
  if (ads.IsRewardedVideoAvailable(networkRewardedUnitId)) {
    ads.ShowRewardedVideo(networkRewardedUnitId);
  } else {
    engine::Log::Info("No rewarded video is available");
    // The notice may have no live instance; the request is still counted below.
    if (ShowLoadingAd* notice = ShowLoadingAd::m_instance.Get().Get()) notice->ShowLoading();
  }
  CountToday(kReNumbers, kLastRe, true);
  ConvertDateTimeToLongAndSave(Now(), std::string(kLastRe));
  if (const int n = CountFirstDays(kReIn24); IsCounted(n)) {
    RecordGameLevel(std::string(Settings::Get().RewardedCountToken(n)), events::RvShowIn24Hours(n), 0);
    // This further event has its own, separate limit on n, so it can stop at a different count
    // from the one above.
    if (n <= events::kRvTimesEvents) RecordGameLevel({}, events::RvShowTimesIn24Hours(n), 0);
  }
  currentType = type;
}

void AdConfig::CountToday(std::string_view countKey, std::string_view lastKey, bool rewarded) {
  int n = PlayerPrefs::GetInt(countKey);
  // With 3 saved and the last request today the count becomes 4; with the last request yesterday
  // it becomes 1. With no count saved, the date is not looked at.
  n = (n != 0 && IsSameTheDay(ReadFloatDate(lastKey), Now())) ? CountUp(n) : 1;
  PlayerPrefs::SetInt(countKey, n);
  // Past the tenth request the count still grows and is saved, but no event goes out.
  if (IsCounted(n)) RecordGameLevel({}, rewarded ? events::RvShow(n) : events::IntShow(n), 0);
}

int AdConfig::CountFirstDays(std::string_view countKey) {
  // Outside the window the saved count is left untouched.
  if (!InFirstDays()) return 0;
  const int n = CountUp(PlayerPrefs::GetInt(countKey));
  PlayerPrefs::SetInt(countKey, n);
  return n;
}

bool AdConfig::InFirstDays() {
  // No first start recorded yet: the first days have not begun, so nothing counts.
  const float login = PlayerPrefs::GetFloat(kLoginTime);
  // Written as a negation so that NaN, which fails every comparison, is refused along with zero
  // and negative values.
  if (!(login > 0.0f)) return false;
  // A moment stored as a float may read back up to a minute after the real one, so a request
  // right after the first start can lie "before" it; that counts too.
  return Now().SecondsSince(ConvertLongToDateTime(FloatDateSeconds(login))) < kFirstDaysSeconds;
}

// ---------------------------------------------------------------- banners

void AdConfig::LoadNetworkBannerAd(int position) {
  // Creating and destroying both name the native unit, so the two calls must keep using the same
  // identifier.
  Engine::Current().sdk().ads.CreateNativeBanner(networkNativeUnitId, position, "", "");
}

void AdConfig::DestroyNetworkBannerAd() {
  Engine::Current().sdk().ads.DestroyNativeBanner(networkNativeUnitId);
}

// ---------------------------------------------------------------- float dates

DateTime AdConfig::Now() {
  return Engine::Current().os().clock.Now();
}

// At two hours ahead of universal time the offset is 120 minutes, giving 1970-01-01 02:00. The
// offset is the current one, so a stored moment is read back in the local time that applies at the
// reading.
DateTime AdConfig::LocalEpoch() {
  return DateTime::FromCivil(1970, 1, 1, 0, 0, 0)
      .AddSeconds(60.0 * Engine::Current().os().clock.UtcOffsetMinutes());
}

void AdConfig::ConvertDateTimeToLongAndSave(const DateTime& moment, const std::string& key) {
  const double seconds = moment.SecondsSince(LocalEpoch());
  // A float near 1.7 billion moves in steps of 128 seconds: 1700000100 is stored as 1700000128, 28
  // seconds late. Readers should compare dates or long spans, not moments close together.
  PlayerPrefs::SetFloat(key, static_cast<float>(seconds));
}

DateTime AdConfig::ConvertLongToDateTime(std::int64_t seconds) {
  // Seconds become 100-ns ticks ("seconds" followed by seven zeros); past the ticks' range the
  // moment clamps to the ends of the calendar instead of overflowing.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / DateTime::kTicksPerSecond;
  // The range is tested before multiplying, since signed overflow is undefined. In the normal case
  // 60 seconds become 600000000 ticks.
  const std::int64_t ticks = seconds > kLimit    ? std::numeric_limits<std::int64_t>::max()
                             : seconds < -kLimit ? std::numeric_limits<std::int64_t>::min()
                                                 : seconds * DateTime::kTicksPerSecond;
  return LocalEpoch().AddTicks(ticks);
}

// Compares calendar dates, not elapsed time: 23:59 and 00:01 two minutes later are different days.
bool AdConfig::IsSameTheDay(const DateTime& a, const DateTime& b) {
  return a.Date() == b.Date();
}

std::int64_t AdConfig::FloatDateSeconds(float stored) {
  // Has to come before the clamp, which would let NaN through to an integer cast with no defined
  // result.
  if (std::isnan(stored)) return 0;
  constexpr double kMax = 9.2e18;  // just inside the 64-bit range
  return static_cast<std::int64_t>(std::clamp(static_cast<double>(stored), -kMax, kMax));
}

DateTime AdConfig::ReadFloatDate(std::string_view key) {
  return ConvertLongToDateTime(FloatDateSeconds(PlayerPrefs::GetFloat(key)));
}

void AdConfig::ConvertDateTimeToLongAndSaveText(const std::string& spec) {
  const std::vector<std::string> w = platform::engine::SplitWords(spec);
  std::optional<DateTime> moment;
  // One word is just KEY and three are date, time and KEY, so the last word is the key in both
  // forms. Other word counts leave the moment empty and end in the same error as an unreadable
  // date.
  if (w.size() == 1)
    moment = Now();
  else if (w.size() == 3)
    moment = ParseMoment(w[0], w[1]);
  if (!moment) {
    engine::Log::Error(fmt::format(
        "ConvertDateTimeToLongAndSave \"{}\": expected \"[YYYY-MM-DD HH:MM:SS] KEY\" with a real date",
        spec));
    return;
  }
  ConvertDateTimeToLongAndSave(*moment, w.back());
}

void AdConfig::ConvertLongToDateTimeText(int seconds) {
  engine::Log::Info(
      fmt::format("ConvertLongToDateTime {}: {}", seconds, FormatMoment(ConvertLongToDateTime(seconds))));
}

void AdConfig::IsSameTheDayText(const std::string& spec) {
  const std::vector<std::string> w = platform::engine::SplitWords(spec);
  // The word count is checked before indexing, and a wrong count leaves both moments empty, so one
  // test below covers all bad input.
  const std::optional<DateTime> a = w.size() == 4 ? ParseMoment(w[0], w[1]) : std::nullopt;
  const std::optional<DateTime> b = w.size() == 4 ? ParseMoment(w[2], w[3]) : std::nullopt;
  if (!a || !b) {
    engine::Log::Error(fmt::format(
        "IsSameTheDay \"{}\": expected \"YYYY-MM-DD HH:MM:SS YYYY-MM-DD HH:MM:SS\" with real dates", spec));
    return;
  }
  engine::Log::Info(
      fmt::format("IsSameTheDay {} {}: {}", FormatMoment(*a), FormatMoment(*b), IsSameTheDay(*a, *b)));
}

// ---------------------------------------------------------------- materials

platform::media::Material* AdConfig::GetGrayMat() {
  // Looked up on each call and not kept, so a caller that wants to share one grey material must
  // hold on to the result.
  const platform::media::Shader* shader = platform::media::Shader::Find(kGreyShader);
  if (!shader) {
    engine::Log::Info("null");
    return nullptr;
  }
  return &platform::media::Material::Create(*shader);
}

namespace {
// Initialising this constant does the registration before the controller is used. Operations whose
// real parameters do not fit a single simple argument are bound to their Text forms under the
// plain name.
const bool bound = engine::Bind<AdConfig>("AdConfig")
                       .Operation("RecordGameLevel", &AdConfig::RecordGameLevelText)
                       .Operation("ShowNetworkInterstitialAd", &AdConfig::ShowNetworkInterstitialAd)
                       .Operation("ShowNetworkRewardAd", &AdConfig::ShowNetworkRewardAd)
                       .Operation("LoadNetworkBannerAd", &AdConfig::LoadNetworkBannerAd)
                       .Operation("DestroyNetworkBannerAd", &AdConfig::DestroyNetworkBannerAd)
                       .Operation("GetGrayMat", &AdConfig::GetGrayMat)
                       .Operation("ConvertDateTimeToLongAndSave", &AdConfig::ConvertDateTimeToLongAndSaveText)
                       .Operation("ConvertLongToDateTime", &AdConfig::ConvertLongToDateTimeText)
                       .Operation("IsSameTheDay", &AdConfig::IsSameTheDayText)
                       .Field("networkAppId", &AdConfig::networkAppId)
                       .Field("networkBannerUnitId", &AdConfig::networkBannerUnitId)
                       .Field("networkInterstitialUnitId", &AdConfig::networkInterstitialUnitId)
                       .Field("networkRewardedUnitId", &AdConfig::networkRewardedUnitId)
                       .Field("networkNativeUnitId", &AdConfig::networkNativeUnitId)
                       .Field("currentType", &AdConfig::currentType)
                       .Field("isLotteryAd", &AdConfig::isLotteryAd);
}  // namespace

}  // namespace gz
