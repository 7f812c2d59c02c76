/*
 * Makes short mono sounds by arithmetic and picks one for a clip name by the words found in it.
 * Samples runs Make for all the voices on its first call and from then on hands out references to
 * the kept buffers. Make mostly starts from a silent buffer of the voice's full length, into which
 * Tone and Burst add their layers; Music writes its samples directly. The sum is clamped at the
 * end, so a mixer can rely on the range.
 */
#include "app/desktop/Synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace gz::app::desktop {
namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

std::vector<float> Silence(float seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate));
}

float At(std::size_t i) {
  return static_cast<float>(i) / kSampleRate;
}

// A tone from `start` for `seconds`, with a short attack and an exponential decay.
void Tone(std::vector<float>& out, float start, float seconds, float hz, float gain, float decay) {
  const auto first = static_cast<std::size_t>(start * kSampleRate);
  const auto count = static_cast<std::size_t>(seconds * kSampleRate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = At(i);
    const float attack = std::min(1.0f, t / 0.004f);
    const float release = std::min(1.0f, (seconds - t) / 0.01f);  // no click at the end
    // Added rather than assigned, so that overlapping layers in one buffer mix.
    out[first + i] += gain * attack * release * std::exp(-decay * t) * std::sin(kTau * hz * t);
  }
}

// Reproducible noise: the same picture of sound every run.
struct Noise {
  // Must not be zero: the shifts and xors below would then give zero for ever.
  std::uint32_t state = 0x9e3779b9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Maps the 32-bit state, 0 up to 2^32, onto -1 to 1.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

void Burst(std::vector<float>& out, float start, float seconds, float gain, float decay, float smooth) {
  // A new generator for each call, so both bursts of a reload run through the same noise and
  // differ just in gain, decay and length.
  Noise noise;
  float low = 0;
  const auto first = static_cast<std::size_t>(start * kSampleRate);
  const auto count = static_cast<std::size_t>(seconds * kSampleRate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    low += smooth * (noise.Next() - low);  // a one-pole low-pass: smaller is duller
    out[first + i] += gain * std::exp(-decay * At(i)) * low;
  }
}

std::vector<float> Make(Voice v) {
  std::vector<float> s;
  switch (v) {
    case Voice::Click:
      s = Silence(0.05f);
      Tone(s, 0, 0.05f, 1800, 0.5f, 90);
      break;
    case Voice::Bonus:
      s = Silence(0.42f);
      // The notes start at 0, 0.09 and 0.18 seconds and last 0.24, so they overlap and the last
      // one ends at 0.42, the buffer's length.
      for (int i = 0; i < 3; ++i)
        Tone(s, 0.09f * i, 0.24f, std::array{660.0f, 880.0f, 1320.0f}[i], 0.35f, 12);
      break;
    case Voice::Shot:
      s = Silence(0.22f);
      Burst(s, 0, 0.22f, 0.9f, 22, 0.55f);
      Tone(s, 0, 0.15f, 70, 0.6f, 25);
      break;
    case Voice::Reload:
      s = Silence(0.3f);
      Burst(s, 0, 0.04f, 0.5f, 80, 0.9f);
      Tone(s, 0, 0.05f, 2400, 0.25f, 70);
      Burst(s, 0.18f, 0.05f, 0.6f, 70, 0.9f);
      Tone(s, 0.18f, 0.06f, 1600, 0.3f, 60);
      break;
    case Voice::Alert:
      s = Silence(0.34f);
      Tone(s, 0, 0.14f, 988, 0.35f, 6);
      Tone(s, 0.16f, 0.18f, 1319, 0.35f, 6);
      break;
    case Voice::Win:
      s = Silence(1.1f);
      // The fourth note starts at 0.36 and rings for 0.74 with a slower decay, which fills the 1.1
      // seconds.
      for (int i = 0; i < 4; ++i)
        Tone(s, 0.12f * i, i == 3 ? 0.74f : 0.2f, std::array{523.25f, 659.25f, 783.99f, 1046.5f}[i], 0.3f,
             i == 3 ? 3 : 8);
      break;
    case Voice::Thud:
      s = Silence(0.45f);
      Burst(s, 0, 0.45f, 0.8f, 9, 0.06f);
      Tone(s, 0, 0.3f, 55, 0.5f, 12);
      break;
    case Voice::Music: {
      // Four bars of a soft chord pad; whole periods only, so the loop point is seamless.
      s = Silence(8.0f);
      // Whole-number frequencies complete whole cycles in a bar of 2 seconds: 165 Hz makes 330. A
      // value such as 261.63 would stop partway through a cycle.
      const std::array<std::array<float, 3>, 4> chords{
          {{220, 262, 330}, {175, 220, 262}, {131, 165, 196}, {196, 247, 294}}};
      for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        // At t = 5 the bar is 2 and inBar is 1, where the swell peaks. The cap keeps a t rounded
        // up to 8 inside the table.
        const std::size_t bar = std::min<std::size_t>(3, static_cast<std::size_t>(t / 2.0f));
        const float inBar = t - 2.0f * static_cast<float>(bar);
        const float swell = std::sin(std::numbers::pi_v<float> * inBar / 2.0f);  // 0 at each bar's ends
        float sum = 0;
        for (float hz : chords[bar]) sum += std::sin(kTau * hz * t);
        s[i] = 0.06f * swell * sum;
      }
      break;
    }
  }
  // Layers can sum past full scale: a shot's burst and tone have gains of 0.9 and 0.6.
  for (float& x : s) x = std::clamp(x, -1.0f, 1.0f);
  return s;
}

bool Has(const std::string& lower, std::string_view part) {
  return lower.find(part) != std::string::npos;
}
}  // namespace

// The first match wins, so the order of the tests is part of the result: a name with both "music"
// and "click" in it gives Music. The parts must be in lower case, since the name is lowered before
// the search.
std::optional<Voice> VoiceForClip(std::string_view clipName) {
  std::string n(clipName);
  // The unsigned char parameter matters, as std::tolower is undefined for a negative char.
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  if (Has(n, "music")) return Voice::Music;
  if (Has(n, "click")) return Voice::Click;
  if (Has(n, "bonus") || Has(n, "pickup") || Has(n, "reward")) return Voice::Bonus;
  if (Has(n, "fire") || Has(n, "shot")) return Voice::Shot;
  if (Has(n, "reload") || Has(n, "change")) return Voice::Reload;
  if (Has(n, "dialogue") || Has(n, "alert")) return Voice::Alert;
  if (Has(n, "win")) return Voice::Win;
  if (Has(n, "door") || Has(n, "soundfx") || Has(n, "break") || Has(n, "explo")) return Voice::Thud;
  return std::nullopt;
}

const std::vector<float>& Samples(Voice voice) {
  // Never freed: the device's thread may still mix while an exit (a lost display) runs the destructors.
  static const auto* made = new std::array<std::vector<float>, 8>{
      Make(Voice::Click), Make(Voice::Bonus), Make(Voice::Shot), Make(Voice::Reload),
      Make(Voice::Alert), Make(Voice::Win),   Make(Voice::Thud), Make(Voice::Music)};
  // The voice's value is the index, so the list above has to keep the order of the enum: Click is
  // 0 and Music is 7.
  return (*made)[static_cast<std::size_t>(voice)];
}

}  // namespace gz::app::desktop
