/*
 * Loads settings.json, checks the form of its values and keeps the result for the rest of the run.
 * Get loads the text on first use and hands it to Parse, which builds a JSON tree and lets
 * SettingsReader copy checked values into a new Settings. A refused value leaves its message in
 * the shared error string and returns false up the chain, so Parse yields nothing. Get then logs
 * the message and aborts, so its callers don't have to handle missing settings.
 */
#include "platform/sdk/Settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/sdk/Identifiers.h"

namespace platform::sdk {
namespace {
using nlohmann::json;

constexpr const char* kAdIdShape = "32 upper-case hexadecimal characters";
constexpr const char* kTokenShape = "6 lower-case letters or digits";
constexpr const char* kLinkShape = "an http:// or https:// address without spaces or control characters";

// Tests only the scheme and the bytes, not the host or path. The cast matters where char is
// signed: bytes from 0x80 up would be negative there and count as below 0x20.
bool IsValidLink(std::string_view link) {
  const bool web = link.starts_with("https://") || link.starts_with("http://");
  return web && std::none_of(link.begin(), link.end(),
                             [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

// Counts from one: n = 1 reads table[0]. Zero, negative numbers and anything past the end give an
// empty view, so callers may pass any count.
std::string_view FromTable(const auto& table, int n) {
  if (n < 1 || n > static_cast<int>(table.size())) return {};
  return table[static_cast<std::size_t>(n - 1)];
}
}  // namespace

// Reads the sections of the settings text; stops at the first bad value with its key path.
class SettingsReader {
 public:
  explicit SettingsReader(std::string& errorText) : error(errorText) {}

  bool Read(const json& root, Settings& s) {
    if (!root.is_object()) return Fail("the top level", "an object");
    const json* ads = Section(root, "ads");
    const json* tokens = Section(root, "attribution");
    const json* links = Section(root, "links");
    if (!ads || !tokens || !links) return false;
    // && stops at the first failure, which keeps that failure's message in error. Fields read
    // before it are already stored in s, so s must be discarded when this returns false, as Parse
    // does.
    return Text(*ads, "ads", "networkAppId", IsValidAdUnitId, kAdIdShape, s.networkAppId) &&
           Text(*ads, "ads", "networkBannerUnitId", IsValidAdUnitId, kAdIdShape, s.networkBannerUnitId) &&
           Text(*ads, "ads", "networkInterstitialUnitId", IsValidAdUnitId, kAdIdShape,
                s.networkInterstitialUnitId) &&
           Text(*ads, "ads", "networkRewardedUnitId", IsValidAdUnitId, kAdIdShape, s.networkRewardedUnitId) &&
           Text(*ads, "ads", "networkNativeUnitId", IsValidAdUnitId, kAdIdShape, s.networkNativeUnitId) &&
           Token(*tokens, "firstStart", s.firstStart) && Token(*tokens, "sameDayStart", s.sameDayStart) &&
           Tokens(*tokens, "interstitialCount", s.interstitialCount) &&
           Tokens(*tokens, "rewardedCount", s.rewardedCount) && Tokens(*tokens, "firstWin", s.firstWin) &&
           Token(*tokens, "firstEverWin", s.firstEverWin) && Token(*tokens, "homeScreen", s.homeScreen) &&
           Link(*links, "storePage", s.storePage) && Link(*links, "developerPage", s.developerPage) &&
           Link(*links, "privacyPage", s.privacyPage) &&
           Link(*links, "crossPromotionStorePrefix", s.crossPromotionStorePrefix) && LevelLayout(root, s);
  }

 private:
  bool LevelLayout(const json& root, Settings& s) {
    const auto it = root.find("levelLayout");
    // The key is optional; without it s keeps the value it came with.
    if (it == root.end()) return true;
    if (!it->is_string() || (*it != "rooms" && *it != "chapters"))
      return Fail("levelLayout", "\"rooms\" or \"chapters\"", &*it);
    s.levelLayout = it->get<std::string>();
    return true;
  }

  // Returns false so that callers can report and leave in one statement. A null got means the key
  // is absent, and the message then omits the "got" part. The replace handler keeps dump from
  // throwing on text that isn't UTF-8.
  bool Fail(std::string_view key, std::string_view shape, const json* got = nullptr) {
    error = got ? fmt::format("settings.json: {} must be {}, got {}", key, shape,
                              got->dump(-1, ' ', false, json::error_handler_t::replace))
                : fmt::format("settings.json: {} must be {}", key, shape);
    return false;
  }

  const json* Section(const json& root, const char* name) {
    const auto it = root.find(name);
    if (it == root.end() || !it->is_object()) {
      Fail(name, "an object", it == root.end() ? nullptr : &*it);
      return nullptr;
    }
    return &*it;
  }

  bool Check(const std::string& key, const json* value, bool (*valid)(std::string_view), const char* shape,
             std::string& out) {
    // The order matters: get_ref throws on a value that isn't a string, so the type is tested
    // before the form. On failure out is left as it was.
    if (!value || !value->is_string() || !valid(value->get_ref<const std::string&>()))
      return Fail(key, shape, value);
    out = value->get<std::string>();
    return true;
  }

  bool Text(const json& section, const char* sectionName, const char* name, bool (*valid)(std::string_view),
            const char* shape, std::string& out) {
    const auto it = section.find(name);
    return Check(fmt::format("{}.{}", sectionName, name), it == section.end() ? nullptr : &*it, valid, shape,
                 out);
  }

  bool Token(const json& section, const char* name, std::string& out) {
    return Text(section, "attribution", name, IsValidAttributionToken, kTokenShape, out);
  }

  bool Link(const json& section, const char* name, std::string& out) {
    return Text(section, "links", name, IsValidLink, kLinkShape, out);
  }

  template <std::size_t N>
  bool Tokens(const json& section, const char* name, std::array<std::string, N>& out) {
    const auto it = section.find(name);
    const std::string key = fmt::format("attribution.{}", name);
    // The length must match N exactly, because the position in the array is what later selects the
    // token.
    if (it == section.end() || !it->is_array() || it->size() != N)
      return Fail(key, fmt::format("an array of {} tokens", N), it == section.end() ? nullptr : &*it);
    // The index in the message counts from zero, so a bad third entry of firstWin is reported as
    // attribution.firstWin[2], though FirstWinToken(3) reads it.
    for (std::size_t i = 0; i < N; ++i)
      if (!Check(fmt::format("{}[{}]", key, i), &(*it)[i], IsValidAttributionToken, kTokenShape, out[i]))
        return false;
    return true;
  }

  // Refers to the caller's string, which must outlive the reader.
  std::string& error;
};

std::optional<Settings> Settings::Parse(std::string_view text, std::string& error) {
  const json root = json::parse(text.begin(), text.end(), nullptr, false);
  // Parsing runs without exceptions, so a syntax error shows up as a discarded value. It is caught
  // here to give it a message of its own instead of one about the top level.
  if (root.is_discarded()) {
    error = "settings.json is not valid JSON";
    return std::nullopt;
  }
  Settings settings;
  if (!SettingsReader(error).Read(root, settings)) return std::nullopt;
  return settings;
}

const Settings& Settings::Get() {
  // A function-local static is initialized once, on the first call, even if several threads arrive
  // together; later calls return the same object.
  static const Settings settings = [] {
    const auto text = platform::core::Resources::LoadText("settings.json");
    // Parse replaces this message when it fails, so it is logged only when no text was loaded.
    std::string error = "settings.json is missing from the build's content";
    std::optional<Settings> parsed;
    if (text) parsed = Parse(*text, error);
    if (!parsed) {
      platform::core::Log::Error(fmt::format("{}; fix content/settings.json and rebuild", error));
      std::abort();
    }
    return *std::move(parsed);
  }();
  return settings;
}

// n counts from one, and an empty result means no token belongs to that count. The view points
// into this object's strings, so it must not outlive the Settings.
std::string_view Settings::InterstitialCountToken(int n) const {
  return FromTable(interstitialCount, n);
}
std::string_view Settings::RewardedCountToken(int n) const {
  return FromTable(rewardedCount, n);
}
std::string_view Settings::FirstWinToken(int level) const {
  return FromTable(firstWin, level);
}

}  // namespace platform::sdk
