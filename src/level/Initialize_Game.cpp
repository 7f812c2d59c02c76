/*
 * Makes a single activation at start and does nothing when the reference is empty.
 */
#include "level/Initialize_Game.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {}  // namespace

void Initialize_Game::Start() {
  if (engine::GameObject* ui = UIMain.Get()) ui->SetActive(true);
}

namespace {
const bool bound = engine::Bind<Initialize_Game>("Initialize_Game").Field("UIMain", &Initialize_Game::UIMain);
}  // namespace

}  // namespace gz
