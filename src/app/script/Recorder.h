#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/store/PrefStore.h"

namespace platform::fps {
class InputBridge;
}

namespace gz::app::script {

// Writes a play session as a scenario script that `greyzone run` replays: first the set-up (seed,
// clock, the store's values, the ad fill, the network), then for each frame what reached the game
// (button presses, input-bridge buttons, the move stick and the look, ad answers, network and fill
// changes) and the frame's real length, and at the end the end state as expectations.
//
// It listens where input reaches the game, not to the device: the buttons' clicks and the ad
// simulation's answers as they happen, and just before each frame the device input, the bridge's
// buttons and the world settings as the frame will find them. So what it writes is what the game saw.
//
// Its lines go to `sink` as they are made, so a session that ends badly leaves what it played
// (refused as cut off until its last line is there, which Finish writes).
class Recorder {
 public:
  using Sink = std::function<void(std::string_view text)>;
  static constexpr float kFrame = 1.0f / 60.0f;

  // `engine` is set up and has run no frame; `firstScene` is loaded by its first frame. The clock
  // goes back to its whole second and the generator to `seed`, which is what a script can set.
  Recorder(platform::engine::Engine& engine, std::uint32_t seed, int firstScene, Sink sink);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Right before Engine::Step: reads what the frame will find.
  void BeforeStep();
  // Right after it, with the frame's real length.
  void AfterStep(float seconds);
  // The end state as expectations, and the last line.
  void Finish();

  // A button was pressed since the last frame: a press runs a frame of kFrame, so the next frame
  // must be that long.
  [[nodiscard]] bool PressPending() const noexcept;
  [[nodiscard]] std::uint64_t Frames() const noexcept { return frames; }

 private:
  struct Press {
    std::string line;  // `press C.H [ARG]` or `call …`; a comment when the click cannot be said
    bool runsFrame = false;
  };

  void Line(std::string_view text);
  void FlushIdle();
  void OnClick(platform::engine::Component* target, const std::string& handler,
               const platform::engine::Value& argument);
  void ReadBridge(std::vector<std::string>& out);

  platform::engine::Engine& engine;
  Sink sink;
  int firstScene;
  std::map<std::string, platform::store::Value, std::less<>> startStore;

  std::vector<Press> presses;
  std::vector<std::string> answers;     // ad answers since the last frame
  std::vector<std::string> frameLines;  // what BeforeStep found
  std::uint64_t frames = 0;
  std::uint64_t idle = 0;  // frames of kFrame with nothing new, not written yet
  double realtime = 0.0;
  int scene = -1;

  // What the game was last told.
  float moveX = 0.0f, moveY = 0.0f;
  platform::engine::Ref<platform::fps::InputBridge> bridge;
  std::vector<bool> buttonsDown;
  bool network = true;
  bool rewardedFill = true;
  bool interstitialFill = true;
  bool finished = false;
};

}  // namespace gz::app::script
