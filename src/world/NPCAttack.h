#pragma once
#include <vector>

#include "platform/Layers.h"
#include "platform/ai/EnemyAI.h"
#include "platform/engine/Engine.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/WeaponEffects.h"
#include "platform/media/Assets.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/physics/RaycastHit.h"

namespace gz {
namespace engine = platform::engine;

// A soldier's gun. Its AI starts a burst by clearing `doneShooting`; the gun then fires single
// shots at the AI's target every `fireRate` seconds until the burst's count is out, each shot a
// ray that spreads with distance, pushes bodies, draws a tracer and an impact, and deals
// `damage` to twice `damage` by what the hit object is.
class NPCAttack final : public engine::Component, public platform::ai::SoldierGun {
 public:
  static constexpr int kPropLayer = platform::layers::kDefault;
  static constexpr int kPlayerLayer = platform::layers::kPlayer;
  static constexpr int kLeanLayer = platform::layers::kLean;
  static constexpr int kCharacterLayer = platform::layers::kCharacter;
  static constexpr float kNoSpreadDistance = 2.5f;
  static constexpr float kFixedPhysicsStep = 0.02f;  // the push is scaled by the physics step
  static constexpr float kTracerOffset = -3.0f;
  static constexpr float kShotVolume = 0.8f;
  static constexpr float kFlashWindow = 0.33f;  // of the fire interval

  engine::Ref<platform::ai::EnemyAI> AIComponent;
  engine::Ref<platform::fps::WeaponEffects> WeaponEffectsComponent;
  engine::Ref<platform::fps::PlayerBody> FPSWalker;
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::Transform> myTransform;
  engine::Vector3 targetPos{0.0f};
  float range = 100.0f;  // not used: a shot is as long as the aim distance
  float inaccuracy = 0.5f;
  float fireRate = 0.097f;
  int burstShots = 0;
  int randomShots = 0;
  float force = 20.0f;
  float damage = 10.0f;
  bool isMeleeAttack = false;
  float damageAmt = 0.0f;
  bool doneShooting = true;
  int shotsFired = 0;
  bool randBurstState = false;
  int randShotsAmt = 0;
  bool shooting = false;
  bool reloading = false;
  bool mFlashState = false;
  engine::Vector3 rayOrigin{0.0f};
  engine::Vector3 targetDir{0.0f};
  std::vector<platform::physics::RaycastHit> hits;  // the last shot's, nearest first, up to the one it took
  bool hitObject = false;
  engine::Ref<platform::media::Renderer> muzzleFlash;
  engine::Ref<engine::Transform> muzzleFlashTransform;
  engine::Ref<platform::media::AudioClip> firesnd;
  float fireFxRandPitch = 0.86f;
  engine::Ref<platform::media::AudioSource> aSource;
  float shootStartTime = 0.0f;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void Fire();
  void FireOneShot();

  // SoldierGun: the AI's side of a burst.
  [[nodiscard]] bool BurstDone() const override { return doneShooting; }
  void StartBurst() override { doneShooting = false; }

 private:
  [[nodiscard]] bool TargetValid() const;
  void FindPlayerParts();
  void Damage(const platform::physics::RaycastHit& hit);
};

}  // namespace gz
