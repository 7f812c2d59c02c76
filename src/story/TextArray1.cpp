/*
 * Blanks the UI text that already stands on its object and types it back. Start delays t1 by
 * kFirstTick; t1 moves the text into message and starts TypeText, which types from there.
 */
#include "story/TextArray1.h"

#include "platform/engine/Reflection.h"
#include "story/Typewriter.h"

namespace gz {
namespace engine = platform::engine;

void TextArray1::Start() {
  Invoke("t1", kFirstTick);
  letterPause = -1.0f;
}

void TextArray1::t1() {
  textComp = GetComponent<platform::ui::Text>();
  platform::ui::Text* t = textComp.Get();
  if (!t) return;
  // Saved before the clear, because the routine's Typewriter is built from message.
  message = t->text;
  t->text.clear();
  StartCoroutine("TypeText", TypeText());
}

engine::Routine TextArray1::TypeText() {
  for (Typewriter typing(message); typing.TypeNext(textComp.Get());) {
    co_await engine::NextFrame{};
    // By now Start has replaced letterPause with -1, whatever the scene stored in it.
    co_await engine::WaitForSeconds{letterPause};
  }
}

namespace {
const bool bound = engine::Bind<TextArray1>("TextArray1")
                       .Field("letterPause", &TextArray1::letterPause)
                       .Field("message", &TextArray1::message)
                       .Field("textComp", &TextArray1::textComp)
                       .Operation("t1", &TextArray1::t1)
                       .Operation("TypeText", &TextArray1::TypeText);
}  // namespace

}  // namespace gz
