/*
 * Polls the wallet every frame and pushes the two balances into the labels, so code that spends or
 * earns has no label to notify. Each frame runs in one direction: wallet to number, number to
 * string, string to labels. The numbers and strings are fields only so that they can be bound; a
 * value written to them from outside lasts until the next update.
 */
#include "menu/ConstantUpdate.h"

#include "menu/StoredValues.h"
#include "platform/engine/Reflection.h"
#include "progress/PrefKeys.h"
#include "progress/Wallet.h"

namespace gz {

void ConstantUpdate::Update() {
  goldCount = progress::Wallet{}.Balance(progress::Currency::Gold);
  cashCount = progress::Wallet{}.Balance(progress::Currency::Cash);
  // Converted once each, then copied to every label.
  goldString = std::to_string(goldCount);
  cashString = std::to_string(cashCount);
  // The list holds the addresses of the references, so none is copied. A label that is not set is
  // skipped and the others still get their text.
  for (auto* label : {&mainCash, &levelCash, &weaponBuyCash, &weaponUpCash})
    if (auto* t = label->Get()) t->text = cashString;
  for (auto* label : {&mainGold, &levelGold, &weaponBuyGold, &weaponUpGold})
    if (auto* t = label->Get()) t->text = goldString;
}

namespace {
const bool bound = engine::Bind<ConstantUpdate>("ConstantUpdate")
                       .Field("goldCount", &ConstantUpdate::goldCount)
                       .Field("cashCount", &ConstantUpdate::cashCount)
                       .Field("goldString", &ConstantUpdate::goldString)
                       .Field("cashString", &ConstantUpdate::cashString)
                       .Field("mainCash", &ConstantUpdate::mainCash)
                       .Field("levelCash", &ConstantUpdate::levelCash)
                       .Field("weaponBuyCash", &ConstantUpdate::weaponBuyCash)
                       .Field("weaponUpCash", &ConstantUpdate::weaponUpCash)
                       .Field("mainGold", &ConstantUpdate::mainGold)
                       .Field("levelGold", &ConstantUpdate::levelGold)
                       .Field("weaponBuyGold", &ConstantUpdate::weaponBuyGold)
                       .Field("weaponUpGold", &ConstantUpdate::weaponUpGold);
}  // namespace

}  // namespace gz
