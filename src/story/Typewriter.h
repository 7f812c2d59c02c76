#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Widgets.h"

namespace gz {

// The length in bytes of the character that starts `text`: a whole UTF-8 sequence, so typing
// letter by letter never shows half a letter; 1 for a byte that starts no valid sequence.
[[nodiscard]] std::size_t CharacterLength(std::string_view text);

// Appends `letters` to the target text a character at a time, each followed by a frame and then
// `pause` seconds. The target and the pause are the caller's fields, read at every letter, so the
// routine must run on the component that owns them. `done` runs once the last letter is typed.
platform::engine::Routine TypeLetters(const platform::engine::Ref<platform::ui::Text>& target, std::string letters,
                                      const float& pause, std::function<void()> done = {});

}  // namespace gz
