#pragma once
#include <vector>

#include "platform/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/fps/GameHooks.h"
#include "platform/fps/PlayerBody.h"

namespace platform::ai {

class EnemyDamage;
class FormationFollower;

// The gun a soldier's AI drives: the game's component implements it. The AI starts a burst and
// waits for the gun to report it done.
class SoldierGun {
 public:
  virtual ~SoldierGun() = default;
  [[nodiscard]] virtual bool BurstDone() const = 0;
  virtual void StartBurst() = 0;
};

// The enemy package's behaviour of one enemy: it notices a target (the player, or a soldier of
// another faction), keeps where it was last seen, walks there over the floor and attacks. With a
// SoldierGun on its object it keeps its distance and fires bursts; without one it walks up and
// strikes (a zombie). Its death switches it off.
//
// Seeing and steering are thought over every `thinkInterval` (a few rays each), spread over the
// frames by each enemy's own phase; walking and turning run every frame on what was thought.
class EnemyAI final : public engine::Component {
 public:
  static constexpr int kFriendlyFaction = 1;  // fights for the player
  static constexpr int kCharacterLayer = layers::kCharacter;
  // On level 1 enemies are blind until the tutorial has seen the player fire.
  static constexpr float kTutorialFieldOfView = 170.0f;

  bool active = true;          // alive and hunting
  int faction = 0;             // 0 hunts the player; soldiers of another faction are targets too
  float fieldOfView = 170.0f;  // degrees of the whole view cone
  float sightRange = 25.0f;
  float walkSpeed = 1.5f;     // units a second
  float turnSpeed = 240.0f;   // degrees a second
  float stopDistance = 1.2f;  // walks no nearer the target than this
  float attackRange = 1.8f;
  float attackInterval = 1.5f;  // seconds between strikes, or between the end of a burst and the next
  float meleeDamage = 5.0f;
  float thinkInterval = 0.25f;
  float groundOffset = 1.0f;     // height of the object's position above the floor
  float eyeHeight = 0.7f;        // this enemy's eyes above its position
  float targetEyeHeight = 0.7f;  // the player's eyes above the player's position
  int searchMask = layers::Bit(layers::kDefault) | layers::Bit(layers::kPlayer) |
                   layers::Bit(layers::kCharacter) |
                   layers::Bit(layers::kLean);       // what its eyes and shots meet
  int obstacleMask = layers::Bit(layers::kDefault);  // what it walks on and around

  // Target.
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> playerTransform;
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<fps::PlayerBody> FPSWalker;
  engine::Ref<engine::GameObject> leanObj;  // the player's lean collider
  engine::Ref<EnemyAI> TargetAIComponent;   // set while the target is another soldier
  engine::Vector3 lastVisibleTargetPosition{0.0f};
  bool targetVisible = false;
  engine::Ref<engine::Component> NPCAttackComponent;  // the SoldierGun on this object, if any

  // What it did, for tests and scripts.
  int attacks = 0;  // strikes made and bursts started
  bool moving = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Hit by someone: turns on the attacker at once, whatever it was looking at.
  void Alert(engine::Transform* attacker);
  [[nodiscard]] SoldierGun* Gun() const;
  [[nodiscard]] bool IsSoldier() const { return Gun() != nullptr; }
  [[nodiscard]] bool CanSee(const engine::Transform& other, float otherEyeHeight) const;

  // The live enemies of the run, in the order they came into play.
  [[nodiscard]] static const std::vector<EnemyAI*>& Live();

 private:
  fps::TaggedHook<fps::Tutorial> tutorial{"GameUI"};
  bool firstLevel = false;

  void FindPlayer();
  void FindGun();
  void Think();
  void ChooseTarget();
  void Steer();
  void Walk(float deltaTime);
  void Attack();
  [[nodiscard]] engine::Vector3 Destination(bool& hasDestination) const;

  engine::Ref<FormationFollower> follower;
  float nextThink = 0.0f;
  float nextAttack = 0.0f;
  float floorY = 0.0f;
  bool floorKnown = false;
  int thinksSinceFloor = 0;
  bool blocked = false;
  float steerAngle = 0.0f;  // degrees added to the heading to go round what blocks the way
};

}  // namespace platform::ai
