/*
 * Types four tips in rotation into the Text on the same object. Start fills the list and sets up
 * the repeating t1 tick; each tick empties the text, picks the tip at i and, if the object is
 * active, starts TypeText, which types it and then moves i on.
 */
#include "story/TextArray.h"

#include "platform/engine/Reflection.h"
#include "platform/store/Saturating.h"
#include "story/Typewriter.h"

namespace gz {
namespace engine = platform::engine;

void TextArray::Start() {
  text = {"Upgrade your Weapons", "Buy new weapons", "Spin every 12 hour", "Get Daily Bonus"};
  InvokeRepeating("t1", kFirstTick, kTickRate);
  letterPause = -1.0f;
}

void TextArray::t1() {
  textComp = GetComponent<platform::ui::Text>();
  if (platform::ui::Text* t = textComp.Get()) t->text.clear();
  // An index outside the list leaves message as it was, so the previous text is typed again.
  if (i >= 0 && i < static_cast<int>(text.size())) message = text[static_cast<std::size_t>(i)];
  // A tick while the last tip is still typing starts a second run on the emptied text.
  if (gameObject().activeInHierarchy()) StartCoroutine("TypeText", TypeText());
}

engine::Routine TextArray::TypeText() {
  for (Typewriter typing(message); typing.TypeNext(textComp.Get());) {
    co_await engine::NextFrame{};
    co_await engine::WaitForSeconds{letterPause};
  }
  // Reached only once typing has ended, so the index runs 0, 1, 2, 3, 0. The 3 is the last tip's
  // index and must change with the number of tips.
  i = i == 3 ? 0 : platform::store::SaturatingAdd(i, 1);
}

namespace {
const bool bound = [] {
  engine::Bind<TextArray>("TextArray")
      .Field("letterPause", &TextArray::letterPause)
      .Field("message", &TextArray::message)
      .Field("textComp", &TextArray::textComp)
      .Field("i", &TextArray::i)
      .Operation("t1", &TextArray::t1)
      .Operation("TypeText", &TextArray::TypeText);
  // A fixed array of four texts is not a field kind of Bind; it is described by hand.
  engine::MemberInfo m;
  m.name = "text";
  m.kind = engine::MemberKind::Field;
  m.type = "string[]";
  // The array cannot be read or replaced as a whole: reading gives an empty value and writing
  // reports false. Its elements are reached through size and getAt.
  m.get = [](engine::Component*) -> engine::Value { return std::monostate{}; };
  m.set = [](engine::Component*, const engine::Value&) { return false; };
  m.size = [](engine::Component* c) { return static_cast<TextArray*>(c)->text.size(); };
  m.getAt = [](engine::Component* c, std::size_t at) -> engine::Value {
    const auto& tips = static_cast<TextArray*>(c)->text;
    // An index past the end, such as 4 with four tips, gives an empty value instead of reading
    // outside the array.
    if (at >= tips.size()) return std::monostate{};
    return tips[at];
  };
  engine::Reflection::Register("TextArray", typeid(TextArray)).members.push_back(std::move(m));
  return true;
}();
}  // namespace

}  // namespace gz
