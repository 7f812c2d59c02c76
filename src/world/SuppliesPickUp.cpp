/*
 * Adds one to a saved supplies counter when an object tagged "Player" collides with the crate,
 * then switches the crate off so it is not counted again.
 */
#include "world/SuppliesPickUp.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/store/Saturating.h"
#include "progress/PrefKeys.h"

namespace gz {
namespace engine = platform::engine;
using engine::PlayerPrefs;

void SuppliesPickUp::Awake() {
  mainAudio = GetComponent<platform::media::AudioSource>();
}

void SuppliesPickUp::OnCollisionEnter(platform::physics::Collision& collision) {
  const engine::GameObject* other = collision.gameObject;
  if (!other || !other->CompareTag("Player")) return;
  if (platform::media::AudioSource* audio = mainAudio.Get()) audio->PlayOneShot(pickUpSound.Get());
  // The add saturates, so a counter already at the largest int stays there instead of wrapping to
  // a negative number.
  PlayerPrefs::SetInt(keys::kSupplies,
                      platform::store::SaturatingAdd(PlayerPrefs::GetInt(keys::kSupplies), 1));
  gameObject().SetActive(false);
}

namespace {
const bool bound = engine::Bind<SuppliesPickUp>("SuppliesPickUp")
                       .Field("pickUpSound", &SuppliesPickUp::pickUpSound)
                       .Field("mainAudio", &SuppliesPickUp::mainAudio);
}  // namespace

}  // namespace gz
