#pragma once
#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/media/AudioSource.h"

namespace gz::app::desktop {

// The speakers of the window build: the engine's sources, heard through SDL2's audio device as
// generated voices. The engine tells what starts; Sync, once a frame, follows each source's state
// (stopped, paused, disabled, destroyed, volume, mute, pitch) and the listener volume.
class Speakers final : public platform::media::SoundOutput {
 public:
  static constexpr std::size_t kMostVoices = 24;
  static constexpr float kFullVolumeDistance = 5.0f;  // metres; a spatial source at twice that is at half

  Speakers() = default;
  ~Speakers() override;
  Speakers(const Speakers&) = delete;
  Speakers& operator=(const Speakers&) = delete;

  // Opens the default output device. Empty on success, else why ("no audio device (...)").
  [[nodiscard]] std::string Open();

  void Started(const platform::media::AudioSource& source, const platform::media::AudioClip& clip) override;
  void OneShot(const platform::media::AudioSource& source, const platform::media::AudioClip& clip,
               float volume) override;
  void Sync(platform::engine::Engine& engine);

  // Mixes the next `frames` stereo frames (the device's callback; tests call it directly).
  void Mix(std::int16_t* out, int frames);
  [[nodiscard]] std::size_t voices();

 private:
  struct Playing {
    platform::engine::Ref<platform::media::AudioSource> source;
    const std::vector<float>* samples = nullptr;
    double at = 0;     // in samples
    float rate = 1;    // the source's pitch
    float volume = 1;  // a one-shot's own volume
    float gain = 0;    // what is heard: volume, mute and the listener
    bool own = false;  // the source's clip, not a one-shot
    bool loop = false;
    bool paused = false;
  };
  void Add(const platform::media::AudioSource& source, const platform::media::AudioClip& clip, float volume,
           bool own);
  [[nodiscard]] static float Gain(const platform::media::AudioSource& source, float volume, float listener);

  std::mutex lock;
  std::vector<Playing> playing;
  std::vector<float> mixed;
  float listener = 1;
  std::set<std::string, std::less<>> unknown;  // clips logged as missing once
  SDL_AudioDeviceID device = 0;
};

}  // namespace gz::app::desktop
