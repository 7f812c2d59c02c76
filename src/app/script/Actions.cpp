/*
 * Carries out script commands on the running game. A handler typically finds its target by name,
 * tag or component type, checks it, acts through the engine, physics or input module, and returns
 * either Passed() or Bad() with a message saying what was missing. Nothing is kept here between
 * commands, so a target is looked up afresh each time. Call is the one handler that asks for a
 * frame itself and returns that frame's outcome. The verb in the command selects the branch where
 * one handler serves several commands.
 */
#include "app/script/Actions.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "app/script/Game.h"
#include "app/script/LiveInstance.h"
#include "app/script/Members.h"
#include "app/script/Tokenizer.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/fps/DeviceInput.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/PlayerController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace gz::app::script::act {
namespace {
namespace engine = platform::engine;
namespace physics = platform::physics;

// The player's body: the collider of the active object tagged "Player".
physics::Collider* PlayerBody() {
  // No player and a player without a collider both give null; whether the collider is enabled is
  // left to the caller.
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  return player ? player->GetComponent<physics::Collider>() : nullptr;
}

// The trigger volume (or, for a touch, any collider) of the object.
physics::Collider* ColliderOf(engine::GameObject& object, bool trigger) {
  // With `trigger` false the first collider wins, solid or not. The enabled flag is not looked at
  // here; callers test it on the one collider returned.
  for (auto* c : object.GetComponents<physics::Collider>())
    if (!trigger || c->isTrigger) return c;
  return nullptr;
}

// The first active object of that name for which `wanted` holds, else the first of that name.
engine::GameObject* Named(std::string_view name, bool (*wanted)(engine::GameObject&) = nullptr) {
  // Kept so that a name whose objects all fail `wanted` still gives an object. With two dead
  // enemies of one name, KillNamed gets the first and can say it is already dead; with the first
  // dead and the second live, it gets the second.
  engine::GameObject* first = nullptr;
  for (const auto& object : engine::Engine::Current().Objects()) {
    if (!object->IsAlive() || !object->activeInHierarchy() || object->name != name) continue;
    if (!wanted || wanted(*object)) return object.get();
    if (!first) first = object.get();
  }
  return first;
}

// A body's collider: its own solid one, else any of its own, else one of its children's.
physics::Collider* BodyColliderOf(engine::GameObject& object) {
  // Holds the first enabled trigger while the search for a solid collider goes on: an enabled
  // trigger listed before an enabled solid one still loses to it.
  physics::Collider* any = nullptr;
  for (auto* c : object.GetComponents<physics::Collider>()) {
    if (!c->enabled()) continue;
    if (!c->isTrigger) return c;
    if (!any) any = c;
  }
  if (any) return any;
  // Reached only when the object has no enabled collider of its own. Just the one collider this
  // lookup gives is considered, and a disabled one counts as none.
  auto* child = object.GetComponentInChildren<physics::Collider>();
  return child && child->enabled() ? child : nullptr;
}

bool HasLiveEnemy(engine::GameObject& object) {
  auto* enemy = object.GetComponent<platform::ai::EnemyDamage>();
  return enemy && !enemy->dead;
}

std::string ButtonNames() {
  std::string names;
  for (std::string_view b : platform::fps::InputBridge::kButtonNames)
    names += (names.empty() ? "" : ", ") + Quote(b);
  return names;
}
}  // namespace

Outcome Call(Game& game, const Command& c) {
  const engine::ClassInfo* info = engine::Reflection::Find(c.path.className);
  // An unknown class, an unknown member and a member without a call function all end in the same
  // message.
  const engine::MemberInfo* m = info ? info->Find(c.path.member) : nullptr;
  if (!m || !m->call) return Bad(fmt::format("{} cannot be called", c.path.Text()));
  engine::Component* target = LiveInstance::ForCall(*info);
  if (!target) return Bad(fmt::format("no live {} to call {} on", c.path.className, c.path.member));
  engine::Value argument = ToEngineValue(c.value);
  // For a "ref" member the argument is an object, named by the command's key, and replaces the
  // converted value.
  if (m->type == "ref") {
    engine::GameObject* named = engine::GameObject::Find(c.key);
    if (!named) return Bad(fmt::format("{}: no active object named {}", c.path.Text(), Quote(c.key)));
    argument = static_cast<engine::Object*>(named);
  }
  m->call(*target, argument);
  return game.Frame(Game::kFrame);
}

Outcome PlayerContact(Game& game, const Command& c) {
  const std::string verb(c.Name());
  physics::Collider* body = PlayerBody();
  if (!body || !body->enabled())
    return Bad(
        fmt::format("{}: no player body (an active object tagged Player with an enabled collider)", verb));
  engine::GameObject* object = engine::GameObject::Find(c.key);
  if (!object) return Bad(fmt::format("{}: no active object named {}", verb, Quote(c.key)));
  auto& world = game.engine().GetModule<physics::PhysicsWorld>();
  if (verb == "touch") {
    physics::Collider* other = ColliderOf(*object, false);
    if (!other || !other->enabled())
      return Bad(fmt::format("touch: {} has no enabled collider", Quote(c.key)));
    world.ForceCollisionEnter(*body, *other);
    return Passed();
  }
  physics::Collider* trigger = ColliderOf(*object, true);
  if (!trigger || !trigger->enabled())
    return Bad(fmt::format("{}: {} has no enabled trigger volume", verb, Quote(c.key)));
  // Touch has returned by now, and whatever is not "enter" counts as an exit, so a further verb
  // sent here needs its own branch.
  if (verb == "enter")
    world.ForceTriggerEnter(*body, *trigger);
  else
    world.ForceTriggerExit(*body, *trigger);
  return Passed();
}

Outcome Input(Game& game, const Command& c) {
  // The name is checked before the bridge is looked for, so a misspelt button is reported even in
  // a scene without one.
  const auto button = platform::fps::InputBridge::ButtonNamed(c.key);
  if (!button)
    return Bad(fmt::format("input: no button {}; the buttons are {}", Quote(c.key), ButtonNames()));
  auto* input = game.engine().FindObjectOfType<platform::fps::InputBridge>();
  if (!input) return Bad("input: no input bridge in this scene");
  input->SetButton(*button, c.flag);
  return Passed();
}

Outcome Move(Game& game, const Command& c) {
  // The indexing is unchecked: the command must arrive with at least two numbers.
  game.engine().GetModule<platform::fps::DeviceInput>().SetMove(static_cast<float>(c.numbers[0]),
                                                                static_cast<float>(c.numbers[1]));
  return Passed();
}

Outcome Look(Game& game, const Command& c) {
  game.engine().GetModule<platform::fps::DeviceInput>().AddLook(static_cast<float>(c.numbers[0]),
                                                                static_cast<float>(c.numbers[1]));
  return Passed();
}

Outcome PlayerHp(Game& game, const Command& c) {
  auto* player = game.engine().FindObjectOfType<platform::fps::PlayerController>();
  if (!player) return Bad("player hp: no player in this scene");
  player->SetHitPoints(static_cast<float>(c.number));
  return Passed();
}

Outcome KillCount(Game&, const Command& c) {
  // The kills come before the comparison, so a Bad outcome does not undo them: asked for 5 with 3
  // killed, the command fails and those 3 stay dead.
  const int died = platform::ai::KillLiveEnemies(static_cast<int>(c.count));
  if (died < c.count)
    return Bad(fmt::format("kill {}: only {} live enem{} to kill", c.count, died, died == 1 ? "y" : "ies"));
  return Passed();
}

Outcome KillNamed(Game&, const Command& c) {
  engine::GameObject* object = Named(c.key, &HasLiveEnemy);
  if (!object) return Bad(fmt::format("kill: no active object named {}", Quote(c.key)));
  auto* enemy = object->GetComponent<platform::ai::EnemyDamage>();
  if (!enemy) return Bad(fmt::format("kill: {} is not an enemy", Quote(c.key)));
  if (enemy->dead) return Bad(fmt::format("kill: {} is already dead", Quote(c.key)));
  // The floor of 1 keeps the damage positive: 40 hit points take 40, while 0.25 or 0 take 1.
  enemy->ApplyDamage(std::max(enemy->hitPoints, 1.0f));
  return Passed();
}

Outcome BodyContact(Game& game, const Command& c) {
  const std::string verb(c.Name());
  engine::GameObject* bodyObject = Named(c.body);
  if (!bodyObject) return Bad(fmt::format("{}: no active object named {}", verb, Quote(c.body)));
  physics::Collider* body = BodyColliderOf(*bodyObject);
  if (!body) return Bad(fmt::format("{}: {} has no enabled collider", verb, Quote(c.body)));
  engine::GameObject* object = Named(c.key);
  if (!object) return Bad(fmt::format("{}: no active object named {}", verb, Quote(c.key)));
  physics::Collider* trigger = ColliderOf(*object, true);
  if (!trigger || !trigger->enabled())
    return Bad(fmt::format("{}: {} has no enabled trigger volume", verb, Quote(c.key)));
  auto& world = game.engine().GetModule<physics::PhysicsWorld>();
  if (verb == "enter")
    world.ForceTriggerEnter(*body, *trigger);
  else
    world.ForceTriggerExit(*body, *trigger);
  return Passed();
}

Outcome SetField(Game&, const Command& c) {
  // WriteMember answers with the reason for a failure; an empty string means the value was
  // written.
  if (std::string why = WriteMember(c.path, CommandValue(c)); !why.empty())
    return Bad(fmt::format("set field: {}", why));
  return Passed();
}

Outcome Place(Game&, const Command& c) {
  engine::GameObject* object = Named(c.key);
  if (!object) return Bad(fmt::format("place: no active object named {}", Quote(c.key)));
  engine::Transform& t = object->transform();
  // The first three numbers are required and not checked here; yaw and pitch are optional.
  const auto& n = c.numbers;
  t.SetPosition({static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])});
  // Yaw 0 looks along +Z; a positive pitch looks up, which is a negative turn about the x axis.
  if (n.size() > 3) {
    // Numbers 1 2 3 90 10 give the angles (-10, 90, 0); without the 10 the pitch is 0. With only
    // three numbers this block is skipped and the object keeps its rotation.
    const float pitch = n.size() > 4 ? static_cast<float>(n[4]) : 0.0f;
    t.SetEulerAngles({-pitch, static_cast<float>(n[3]), 0.0f});
  }
  return Passed();
}

}  // namespace gz::app::script::act
