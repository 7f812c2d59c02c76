#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/Widgets.h"

namespace gz {

// A text typed into a UI text a character at a time, for a routine that waits between letters:
//   for (Typewriter typing(message); typing.TypeNext(textComp.Get());) { co_await …; }
// Whole UTF-8 characters only, so typing never shows half a letter. It holds its own copy of the
// text: a message changed while typing does not change what is typed.
class Typewriter {
 public:
  explicit Typewriter(std::string letters) : letters(std::move(letters)) {}

  // Appends the next character to `target` (to nothing while the target is gone) and says whether
  // there was one; false once every character is typed.
  bool TypeNext(platform::ui::Text* target);

  // The length in bytes of the character that starts `text`: a whole UTF-8 sequence; 1 for a
  // byte that starts no valid sequence.
  [[nodiscard]] static std::size_t CharacterLength(std::string_view text);

 private:
  std::string letters;
  std::size_t at = 0;  // bytes typed
};

}  // namespace gz
