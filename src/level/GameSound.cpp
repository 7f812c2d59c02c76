/*
 * Applies the stored sound setting once, at start, and only ever switches the object off; with
 * sound on, its active state stays untouched.
 */
#include "level/GameSound.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "progress/PrefKeys.h"

namespace gz {
namespace {}  // namespace

void GameSound::Start() {
  if (engine::PlayerPrefs::GetInt(keys::kSound) != 0) return;
  if (engine::GameObject* m = music.Get()) m->SetActive(false);
}

namespace {
const bool bound = engine::Bind<GameSound>("GameSound").Field("music", &GameSound::music);
}  // namespace

}  // namespace gz
