/*
 * Stores each switched setting as an integer preference and then shows the matching mark through
 * ShowPair, with sound also changing the listener's volume at once.
 */
#include "progress/SettingsToggles.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Widgets.h"
#include "progress/PrefKeys.h"

namespace gz::progress {
using platform::engine::PlayerPrefs;

void SettingsToggles::SetSound(bool on, const ObjectRef& onMark, const ObjectRef& offMark) {
  PlayerPrefs::SetInt(keys::kSound, on ? 1 : 0);
  platform::media::AudioListener::SetVolume(on ? 1.0f : 0.0f);
  ShowPair(on, onMark, offMark);
}

void SettingsToggles::SetMusic(bool on, const ObjectRef& onMark, const ObjectRef& offMark) {
  PlayerPrefs::SetInt(keys::kMusic, on ? 1 : 0);
  ShowPair(on, onMark, offMark);
}

void SettingsToggles::SetFireMode(bool automatic, const ObjectRef& onMark, const ObjectRef& offMark) {
  // Manual is stored as 2, not 0, so a reader must compare with 1 or 2 rather than test for
  // nonzero.
  PlayerPrefs::SetInt(keys::kFireMode, automatic ? 1 : 2);
  ShowPair(automatic, onMark, offMark);
}

void SettingsToggles::ShowPair(bool on, const ObjectRef& onMark, const ObjectRef& offMark) {
  platform::ui::Show(onMark, on);
  platform::ui::Show(offMark, !on);
}

}  // namespace gz::progress
