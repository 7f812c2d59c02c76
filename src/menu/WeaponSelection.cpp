/*
 * Keeps the one model active whose slot matches the stored weapon number and copies that model's
 * name to the label, checking each frame, so a change of weapon needs no call to it.
 */
#include "menu/WeaponSelection.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "progress/PrefKeys.h"
#include "weapons/WeaponCatalogue.h"

namespace gz {

void WeaponSelection::Start() {
  engine::Log::Info(std::to_string(weapons.size()));
}

void WeaponSelection::Update() {
  // A number with no weapon shows no model.
  const std::optional<int> slot = WeaponCatalogue::PreviewSlot(engine::PlayerPrefs::GetInt(keys::kRifle));
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    engine::GameObject* model = weapons[i].Get();
    // An empty reference is skipped but keeps its index, so later models stay in their slots.
    if (!model) continue;
    const bool shown = slot && *slot == static_cast<int>(i);
    model->SetActive(shown);
    if (shown)
      if (auto* label = text.Get()) label->text = model->name;
  }
}

namespace {
const bool bound = engine::Bind<WeaponSelection>("WeaponSelection")
                       .Field("text", &WeaponSelection::text)
                       .Field("weapons", &WeaponSelection::weapons);
}  // namespace

}  // namespace gz
