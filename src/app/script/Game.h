#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/script/ClockSetting.h"
#include "app/script/Outcome.h"
#include "app/script/ScenarioRunner.h"
#include "platform/engine/Engine.h"
#include "platform/store/SqliteStore.h"

namespace gz::app::script {

// What the outside world and the run settings are: kept across restarts, set again on each new run.
struct WorldSettings {
  bool rewardedFill = true;
  bool interstitialFill = true;
  bool network = true;
  bool noTarget = false;
  bool god = false;
};

// The running game of one scenario file: its engine, its frames and its restarts.
class Game {
 public:
  explicit Game(const RunOptions& options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  [[nodiscard]] platform::engine::Engine& engine() { return *running; }
  [[nodiscard]] WorldSettings& world() { return settings; }
  // Hands the world settings to the running game.
  void ApplyWorld();
  void Seed(std::uint32_t seed);

  // One frame of that real length; a bad script once the file's frame limit is reached.
  Outcome Frame(float seconds);
  Outcome Frames(std::int64_t count);
  // 1/60 s frames until that much real time has passed.
  Outcome Wait(double seconds);
  // Ends this run and starts a new one on the same store, at the same wall clock.
  void Restart();

  // With --data-dir the game plays on the store file there. Hands over what is pending, waits for the
  // disk and says whether every change reached it; each time saving started failing is in problems.
  [[nodiscard]] bool StoreSaved();
  [[nodiscard]] const std::vector<std::string>& StoreProblems() const { return storeProblems; }

  // Called after every frame (the transcript).
  std::function<void()> afterFrame;

  static constexpr float kFrame = 1.0f / 60.0f;

 private:
  class TempFolder;
  void Start(std::unique_ptr<platform::store::PrefStore> prefs, const ClockSetting& clock);

  const RunOptions& options;
  std::unique_ptr<TempFolder> temp;
  platform::store::SqliteStore* disk = nullptr;  // owned by the running engine
  bool diskMissing = false;                      // told to use a store file that could not be opened
  std::vector<std::string> storeProblems;
  std::unique_ptr<platform::engine::Engine> running;
  std::uint32_t seed;
  WorldSettings settings;
  std::uint64_t frames = 0;
};

}  // namespace gz::app::script
