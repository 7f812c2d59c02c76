#pragma once
// The autoplay bot's hands in a level: what it does each frame through the HUD's buttons, the input
// bridge and the device's stick, as a player would. It reads the scene and the store, never writes them.
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "app/Autoplay.h"
#include "app/script/Game.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/InputBridge.h"

namespace gz {
class GamePlay_Controller;
class PlayerWeapons;
}  // namespace gz
namespace platform::ai {
class EnemyDamage;
}
namespace platform::fps {
class PlayerController;
class Grenade;
class WeaponBehavior;
}  // namespace platform::fps

namespace gz::app {

// A bound handler on the live instance, as a player's press; then a frame.
bool Press(script::Game& game, std::string_view className, std::string_view handler,
           const platform::engine::Value& argument = {});

class Fighter {
 public:
  static constexpr float kFirstAidBelow = 0.4f;  // of the player's maximum hit points
  static constexpr float kGroupRadius = 6.0f;    // enemies this close to the target count as its group
  static constexpr int kGroupSize = 2;           // a group worth a grenade
  static constexpr float kThrowFrom = 6.0f;      // no grenade closer than this
  static constexpr float kThrowTo = 18.0f;       // nor farther than a throw carries
  static constexpr float kTurnRate = SkillSetting{}.turnDegreesPerSecond;  // the expert's, as a hand turns

  // The level scene's controller, input bridge, player and rig, once the scene is loaded.
  // `random` draws the skill's reaction times, misses and lapses; expert draws nothing.
  Fighter(script::Game& game, LevelRow& row, const SkillSetting& skill = {}, std::mt19937* random = nullptr);
  [[nodiscard]] bool Ready() const { return level && input && player; }

  // One frame's decisions, a revive among them; the caller steps the frame.
  void Step();
  // Lets go of every button and the stick, at the end of the level.
  void Release();

  // The nearest live enemy the camera sees, in its picture with nothing of the level between, and
  // the point of it in sight (the head, else the body).
  [[nodiscard]] platform::ai::EnemyDamage* VisibleTarget(platform::engine::Vector3& sightPoint);

 private:
  void FirstAid();
  [[nodiscard]] bool Chance(float p);
  [[nodiscard]] double Draw(double mean);
  // False while the bot has not yet reacted to a target it has just seen.
  bool Reacted(const platform::ai::EnemyDamage* target);
  void LetGoOfTaps();
  void Tap(platform::fps::InputBridge::Button button);
  void Hold();
  void Walk(bool on);
  [[nodiscard]] platform::fps::WeaponBehavior* InHand() const;
  [[nodiscard]] bool GrenadeReady() const;
  [[nodiscard]] float ThrowSpeed() const;
  // The point's distance on the ground from the body.
  [[nodiscard]] float GroundDistance(const platform::engine::Vector3& point) const;
  void Aim(platform::engine::GameObject& camera, const platform::engine::Vector3& point);
  void Turn(const platform::engine::Vector3& direction);
  void Decide();
  bool Reload(float distance);
  void Throw(platform::engine::GameObject& camera, const platform::engine::Vector3& middle);
  void PressGrenade(platform::engine::GameObject& camera);
  void Lob(platform::engine::GameObject& camera, const platform::engine::Vector3& point);
  // A live enemy and where it stands this frame, worked out once for the frame's decisions.
  struct Live {
    platform::ai::EnemyDamage* enemy;
    platform::engine::Vector3 at;
  };
  [[nodiscard]] platform::ai::EnemyDamage* FirstInSight(const std::vector<Live>& enemies,
                                                        platform::engine::Vector3& sightPoint,
                                                        bool inPicture) const;
  [[nodiscard]] bool GrenadeOnItsWay();
  // Every enemy and grenade of the scene, live or not, searched for again only once objects or
  // components have come or gone: a search by type costs a cast of every component.
  void FindAgain();
  [[nodiscard]] std::vector<Live> LiveEnemies(const platform::engine::Vector3& from);
  [[nodiscard]] platform::engine::Vector3 FloorUnder(const platform::engine::Vector3& point) const;
  [[nodiscard]] bool InView(const platform::engine::GameObject& camera,
                            const platform::engine::Vector3& point) const;
  void TurnToAttacker(platform::engine::GameObject& camera);
  [[nodiscard]] bool InSight(const platform::engine::Vector3& from,
                             const platform::engine::Vector3& to) const;

  script::Game& game;
  LevelRow& row;
  GamePlay_Controller* level = nullptr;
  platform::fps::InputBridge* input = nullptr;
  platform::fps::PlayerController* player = nullptr;
  PlayerWeapons* rig = nullptr;
  int sightMask = 0;  // what stops a shot short of an enemy: the architecture
  std::vector<platform::fps::InputBridge::Button> tapped;  // pressed last frame: let go now
  int hitsSeen = 0;
  double throwUntil = -1.0;   // real time until which the bot aims its throw
  bool throwPending = false;  // the grenade button not pressed yet
  platform::engine::Vector3 throwAt{0.0f};
  std::optional<platform::engine::Vector3> wantLook;  // where this frame's decision looks
  SkillSetting skill;
  float lastHitPoints = 0.0f;
  std::mt19937* random = nullptr;
  const platform::ai::EnemyDamage* aimedAt = nullptr;  // the target of the last shot or aim
  std::vector<const platform::ai::EnemyDamage*> seen;  // enemies the bot has reacted to
  double actAt = 0.0;    // real time the bot acts on it; its aim settles from then
  float missYaw = 0.0f;  // the aim's first miss at it, in degrees
  float missPitch = 0.0f;
  bool aimWithMiss = false;  // this frame's aim carries the miss
  bool reloadDecided = false, reloadForgotten = false;
  bool aidDecided = false, aidForgotten = false;
  std::uint64_t foundAt = ~std::uint64_t{0};  // the engine's objects version of the two lists
  std::vector<platform::ai::EnemyDamage*> allEnemies;
  std::vector<platform::fps::Grenade*> allGrenades;
};

}  // namespace gz::app
