/*
 * Static shortcuts that pass int, float and string preferences to and from the current engine's
 * store. Each call goes through S(), so this class holds no state of its own.
 */
#pragma once
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/store/PrefStore.h"

namespace platform::engine {

// The running game's preference store, in the usual game style.
class PlayerPrefs {
 public:
  [[nodiscard]] static int GetInt(std::string_view key, int absent = 0) { return S().GetInt(key, absent); }
  [[nodiscard]] static float GetFloat(std::string_view key, float absent = 0.0f) {
    return S().GetFloat(key, absent);
  }
  [[nodiscard]] static std::string GetString(std::string_view key, std::string_view absent = {}) {
    return S().GetString(key, absent);
  }
  static void SetInt(std::string_view key, int value) { S().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { S().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { S().SetString(key, value); }
  [[nodiscard]] static bool HasKey(std::string_view key) { return S().HasKey(key); }

 private:
  // Looked up again on each call and not cached, so calls follow whichever engine is current. An
  // engine must therefore exist before any of these functions is used.
  static store::PrefStore& S() { return Engine::Current().Prefs(); }
};

}  // namespace platform::engine
