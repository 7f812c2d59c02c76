#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform::sdk {

// The settings that ship with the build (content/settings.json): ad identifiers, attribution
// tokens and store and web links. Every value is checked for its shape when it is read; a bad
// one is a fatal configuration error, caught by the unit test of the shipped file.
class Settings {
 public:
  static constexpr int kCountTokens = 10;     // first-days interstitial / rewarded counts 1-10
  static constexpr int kFirstWinLevels = 20;  // first win of levels 1-20

  // The embedded settings, parsed once per process; aborts with a logged reason if invalid.
  [[nodiscard]] static const Settings& Get();
  // Parses and checks a settings text; nullopt with `error` naming the key and the fix.
  [[nodiscard]] static std::optional<Settings> Parse(std::string_view json, std::string& error);

  [[nodiscard]] const std::string& NetworkAppId() const { return networkAppId; }
  [[nodiscard]] const std::string& NetworkBannerUnitId() const { return networkBannerUnitId; }
  [[nodiscard]] const std::string& NetworkInterstitialUnitId() const { return networkInterstitialUnitId; }
  [[nodiscard]] const std::string& NetworkRewardedUnitId() const { return networkRewardedUnitId; }
  [[nodiscard]] const std::string& NetworkNativeUnitId() const { return networkNativeUnitId; }

  [[nodiscard]] const std::string& FirstStartToken() const { return firstStart; }
  [[nodiscard]] const std::string& SameDayStartToken() const { return sameDayStart; }
  [[nodiscard]] const std::string& FirstEverWinToken() const { return firstEverWin; }
  [[nodiscard]] const std::string& HomeScreenToken() const { return homeScreen; }
  // "" outside 1-10 / 1-10 / 1-20, so a wild saved count or level never reads past a table.
  [[nodiscard]] std::string_view InterstitialCountToken(int n) const;
  [[nodiscard]] std::string_view RewardedCountToken(int n) const;
  [[nodiscard]] std::string_view FirstWinToken(int level) const;

  [[nodiscard]] const std::string& StorePage() const { return storePage; }
  [[nodiscard]] const std::string& DeveloperPage() const { return developerPage; }
  [[nodiscard]] const std::string& PrivacyPage() const { return privacyPage; }
  // A promoted app's store page is this prefix followed by its package identifier.
  [[nodiscard]] const std::string& CrossPromotionStorePrefix() const { return crossPromotionStorePrefix; }

  // "levelLayout": which level scene the loading panel opens, "rooms" (scene 1, the default when
  // the key is absent) or "chapters" (scene 2).
  [[nodiscard]] const std::string& LevelLayout() const { return levelLayout; }
  [[nodiscard]] int LevelSceneIndex() const { return levelLayout == "chapters" ? 2 : 1; }

 private:
  friend class SettingsReader;

  std::string networkAppId, networkBannerUnitId, networkInterstitialUnitId, networkRewardedUnitId,
      networkNativeUnitId;
  std::string firstStart, sameDayStart, firstEverWin, homeScreen;
  std::array<std::string, kCountTokens> interstitialCount;
  std::array<std::string, kCountTokens> rewardedCount;
  std::array<std::string, kFirstWinLevels> firstWin;
  std::string storePage, developerPage, privacyPage, crossPromotionStorePrefix;
  std::string levelLayout = "rooms";
};

}  // namespace platform::sdk
