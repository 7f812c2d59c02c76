#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace gz::app::desktop {

// The game ships no sound files: each clip name maps to one of a few voices made in code.
enum class Voice { Click, Bonus, Shot, Reload, Alert, Win, Thud, Music };

inline constexpr int kSampleRate = 44100;

// The voice of a clip name ("clickSound", "AK47_fire", "winSound" ...), none for a name it does not know.
[[nodiscard]] std::optional<Voice> VoiceForClip(std::string_view clipName);

// Mono samples in [-1, 1] at kSampleRate, made once. Music loops seamlessly.
[[nodiscard]] const std::vector<float>& Samples(Voice voice);

}  // namespace gz::app::desktop
