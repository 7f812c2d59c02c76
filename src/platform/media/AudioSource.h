#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/media/Assets.h"

namespace platform::media {

class AudioSource;

struct PlayedSound {
  const AudioClip* clip = nullptr;
  float volume = 1.0f;
  bool oneShot = false;
  std::uint64_t frame = 0;
};

// What the run played, for tests and scenarios (`expect sound`), and the listener volume.
class SoundLog final : public engine::EngineModule {
 public:
  std::vector<PlayedSound> played;
  float listenerVolume = 1.0f;
  [[nodiscard]] bool WasPlayed(const AudioClip* clip) const;
  void Clear() { played.clear(); }
};

// The global listener volume, 0 to 1.
class AudioListener {
 public:
  [[nodiscard]] static float volume();
  static void SetVolume(float v);
};

// Headless, a source only records what it was asked to play.
class AudioSource final : public engine::Component {
 public:
  engine::Ref<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  float spatialBlend = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void OnEnable() override;
  void OnDisable() override;
  void Play();
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  void Stop();
  [[nodiscard]] bool isPlaying() const;
  [[nodiscard]] bool isPaused() const noexcept { return paused; }

 private:
  bool playing = false;
  bool paused = false;
  double endsAt = 0.0;  // real time; loops never end
};

}  // namespace platform::media
