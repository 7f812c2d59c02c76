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

// Where the run's sounds are heard. Headless there is none and the log is all there is; the window
// build installs its speakers. Called on the thread that runs the frames; the output follows a
// source's later state (stop, pause, disable, volume, mute) itself.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // The source's own clip starts, from the beginning (again, if it was playing).
  virtual void Started(const AudioSource& source, const AudioClip& clip) = 0;
  // A one-shot over whatever the source plays, at `volume` (the source's volume times the scale).
  virtual void OneShot(const AudioSource& source, const AudioClip& clip, float volume) = 0;
};

// What the run played, for tests and scenarios (`expect sound`), and the listener volume.
class SoundLog final : public engine::EngineModule {
 public:
  std::vector<PlayedSound> played;
  float listenerVolume = 1.0f;
  SoundOutput* output = nullptr;  // not owned; outlives the engine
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
