/*
 * Turns play requests into entries of the run's sound log and passes them on to the output when
 * one is installed. A source keeps no audio position, only its flags and the real time at which
 * its clip ends, and isPlaying works the answer out from these on each call. One-shots are logged
 * and sent out but leave that state alone.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>

#include "platform/engine/Reflection.h"

namespace platform::media {
namespace {
SoundLog& Sounds() {
  return engine::Engine::Current().GetModule<SoundLog>();
}

}  // namespace

// A null clip counts as never played.
bool SoundLog::WasPlayed(const AudioClip* c) const {
  return c && std::any_of(played.begin(), played.end(), [c](const PlayedSound& p) { return p.clip == c; });
}

float AudioListener::volume() {
  return Sounds().listenerVolume;
}
void AudioListener::SetVolume(float v) {
  Sounds().listenerVolume = std::clamp(v, 0.0f, 1.0f);
}

// Play-on-awake plays each time the source is enabled, so music switched off and on again comes back.
void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

// Disabling stops the source; enabling it again does not resume what it played.
void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;  // a disabled source stays silent
  playing = true;
  paused = false;
  const AudioClip* c = clip.Get();
  // A higher pitch ends the clip sooner: 3 seconds at pitch 1.5 end after 2. The floor of 0.01
  // keeps a zero or negative pitch from dividing by zero or ending in the past.
  endsAt = engine::Engine::Current().time().realtime + (c ? c->length : 0.0f) / std::max(0.01f, pitch);
  // Without a clip nothing is logged or sent to the output.
  if (!c) return;
  SoundLog& log = Sounds();
  log.played.push_back({c, volume, false, engine::Time::frameCount()});
  if (log.output) log.output->Started(*this, *c);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!isActiveAndEnabled() || !oneShot) return;
  SoundLog& log = Sounds();
  // The log gets the product the output also hears: volume 0.5 at scale 0.5 is recorded as 0.25.
  log.played.push_back({oneShot, volume * volumeScale, true, engine::Time::frameCount()});
  if (log.output) log.output->OneShot(*this, *oneShot, volume * volumeScale);
}

void AudioSource::Pause() {
  if (playing) paused = true;
}

void AudioSource::UnPause() {
  paused = false;
}

void AudioSource::Stop() {
  playing = false;
  paused = false;
}

bool AudioSource::isPlaying() const {
  if (!playing || paused || !isActiveAndEnabled()) return false;
  // A looping source ignores endsAt and plays until it is stopped, paused or disabled.
  return loop || engine::Engine::Current().time().realtime < endsAt;
}

namespace {
const bool bound = engine::Bind<AudioSource>("AudioSource")
                       .Field("clip", &AudioSource::clip)
                       .Field("volume", &AudioSource::volume)
                       .Field("pitch", &AudioSource::pitch)
                       .Field("loop", &AudioSource::loop)
                       .Field("spatialBlend", &AudioSource::spatialBlend)
                       .Field("playOnAwake", &AudioSource::playOnAwake)
                       .Field("mute", &AudioSource::mute)
                       .Operation("Play", &AudioSource::Play)
                       .Operation("Stop", &AudioSource::Stop);
}  // namespace

}  // namespace platform::media
