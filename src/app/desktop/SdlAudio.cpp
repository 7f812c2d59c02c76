#include "app/desktop/SdlAudio.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/desktop/Synth.h"
#include "platform/engine/Log.h"
#include "platform/media/Renderer.h"

namespace gz::app::desktop {
namespace media = platform::media;

Speakers::~Speakers() {
  if (device) SDL_CloseAudioDevice(device);  // joins the callback before the voices go
}

std::string Speakers::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fmt::format("no audio device ({})", SDL_GetError());
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.userdata = this;
  want.callback = [](void* self, Uint8* stream, int len) {
    static_cast<Speakers*>(self)->Mix(reinterpret_cast<std::int16_t*>(stream), len / 4);
  };
  // SDL converts to what the device takes, so the voices stay at one rate and layout.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) return fmt::format("no audio device ({})", SDL_GetError());
  SDL_PauseAudioDevice(device, 0);
  return {};
}

float Speakers::Gain(const media::AudioSource& source, float volume, float listenerVolume) {
  if (source.mute) return 0.0f;
  float gain = std::clamp(volume, 0.0f, 1.0f) * listenerVolume;
  // A source in the world fades with its distance from the camera (the ear), as far as it is spatial.
  if (const media::Camera* ear = media::Camera::main(); ear && source.spatialBlend > 0.0f) {
    const float d = glm::distance(ear->transform().position(), source.transform().position());
    const float fade = std::min(1.0f, kFullVolumeDistance / std::max(d, 0.001f));
    gain *= 1.0f + std::clamp(source.spatialBlend, 0.0f, 1.0f) * (fade - 1.0f);
  }
  return gain;
}

void Speakers::Add(const media::AudioSource& source, const media::AudioClip& clip, float volume, bool own) {
  const auto voice = VoiceForClip(clip.name);
  if (!voice) {
    if (unknown.insert(clip.name).second)
      platform::engine::Log::Warning(
          fmt::format("sound: no sound for the clip \"{}\"; it plays silent", clip.name));
    return;
  }
  auto* target = const_cast<media::AudioSource*>(&source);  // a handle to watch it, never to change it
  Playing p;
  p.source = target;
  p.samples = &Samples(*voice);
  p.rate = std::clamp(source.pitch, 0.1f, 4.0f);
  p.volume = volume;
  p.own = own;
  p.loop = own && source.loop;
  p.gain = Gain(source, volume, listener);
  std::lock_guard hold(lock);
  // A source plays one clip of its own: Play again starts it over.
  if (own) std::erase_if(playing, [&](const Playing& q) { return q.own && q.source == target; });
  if (playing.size() >= kMostVoices) {
    // Full (a long burst of fire): the oldest one-shot makes room.
    auto oldest = std::find_if(playing.begin(), playing.end(), [](const Playing& q) { return !q.own; });
    if (oldest == playing.end()) return;
    playing.erase(oldest);
  }
  playing.push_back(std::move(p));
}

void Speakers::Started(const media::AudioSource& source, const media::AudioClip& clip) {
  Add(source, clip, source.volume, true);
}

void Speakers::OneShot(const media::AudioSource& source, const media::AudioClip& clip, float volume) {
  Add(source, clip, volume, false);
}

void Speakers::Sync(platform::engine::Engine& engine) {
  const float heard = std::clamp(engine.GetModule<media::SoundLog>().listenerVolume, 0.0f, 1.0f);
  std::lock_guard hold(lock);
  listener = heard;
  std::erase_if(playing, [&](Playing& p) {
    const media::AudioSource* s = p.source.Get();
    // A disabled source is silent, its one-shots too; its own clip ends with what the source says.
    if (!s || !s->isActiveAndEnabled()) return true;
    if (p.own && !s->isPlaying() && !s->isPaused()) return true;
    p.paused = s->isPaused() && p.own;
    p.rate = std::clamp(s->pitch, 0.1f, 4.0f);
    p.gain = Gain(*s, p.own ? s->volume : p.volume, listener);
    return false;
  });
}

void Speakers::Mix(std::int16_t* out, int frames) {
  const auto n = static_cast<std::size_t>(std::max(0, frames));
  std::lock_guard hold(lock);
  mixed.assign(n, 0.0f);
  std::erase_if(playing, [&](Playing& p) {
    if (p.paused) return false;
    const std::vector<float>& s = *p.samples;
    const double size = static_cast<double>(s.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (p.at >= size) {
        if (!p.loop || size == 0) return true;
        p.at -= size;
      }
      const auto k = static_cast<std::size_t>(p.at);
      const float f = static_cast<float>(p.at - static_cast<double>(k));
      const float next = k + 1 < s.size() ? s[k + 1] : (p.loop ? s[0] : 0.0f);
      mixed[i] += p.gain * (s[k] + f * (next - s[k]));
      p.at += p.rate;
    }
    return false;
  });
  for (std::size_t i = 0; i < n; ++i) {
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(mixed[i], -1.0f, 1.0f) * 32767.0f));
    out[2 * i] = out[2 * i + 1] = v;
  }
}

std::size_t Speakers::voices() {
  std::lock_guard hold(lock);
  return playing.size();
}

}  // namespace gz::app::desktop
