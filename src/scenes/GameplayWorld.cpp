// The moving architecture of the gameplay scene, beyond the first regions: two sliding gates
// across the hall, a vertical door at its far end with the volume that opens it, two wall fans,
// a climbing edge armed by a volume below it, and the per-level terminal objects that DoorLocking
// switches on. Every volume here stands clear of the floor, so only bodies walking in reach it.
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/media/Animator.h"
#include "platform/media/Assets.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/props/VerticalDoor.h"
#include "scenes/Clips.h"
#include "scenes/SceneParts.h"
#include "world/DoorLocking.h"
#include "world/DoorPress.h"
#include "world/EdgeClimbTriggerActivate.h"
#include "world/EnemyHealth.h"
#include "world/FanControl.h"
#include "world/GateControl.h"
#include "world/HealthSystem1.h"
#include "world/VertDoorManager.h"

namespace gz::scenes {
namespace {
namespace engine = platform::engine;
namespace media = platform::media;
namespace physics = platform::physics;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr Color kGateColor{0.35f, 0.38f, 0.42f, 1.0f};
constexpr Color kDoorColor{0.45f, 0.3f, 0.2f, 1.0f};
constexpr Color kVolumeColor{0.9f, 0.8f, 0.2f, 0.15f};
constexpr Color kTerminalColor{0.1f, 0.8f, 0.7f, 1.0f};
constexpr Color kRawColor{0.8f, 0.4f, 0.1f, 1.0f};
constexpr int kTerminals = 20;
constexpr int kRawObjects = 6;

GameObject& Solid(std::string_view name, Transform* parent, Vector3 position, Vector3 scale, Color color) {
  GameObject& g = GameObject::Create(name, parent);
  g.transform().SetPosition(position);
  g.transform().localScale = scale;
  auto& mesh = g.AddComponent<media::MeshRenderer>();
  mesh.shape = media::PrimitiveShape::Cube;
  mesh.color = color;
  g.AddComponent<physics::BoxCollider>();
  return g;
}

// A volume a body walks into: a trigger box with a kinematic body, so trigger callbacks reach it.
GameObject& Volume(std::string_view name, Transform* parent, Vector3 position, Vector3 size) {
  GameObject& g = Solid(name, parent, position, size, kVolumeColor);
  g.GetComponent<physics::BoxCollider>()->isTrigger = true;
  g.AddComponent<physics::Rigidbody>().isKinematic = true;
  return g;
}

// A gate standing 1.5 above the floor, so its proximity sphere (2 around a point 1 above the gate)
// keeps clear of the floor. The leaves ride on the gate's kinematic body: their own movement
// never reaches the gate's trigger.
void BuildGate(int number, Vector3 at) {
  GameObject& gate = GameObject::Create("GateControl" + std::to_string(number));
  gate.transform().SetPosition(at);
  gate.AddComponent<physics::Rigidbody>().isKinematic = true;
  gate.AddComponent<media::AudioSource>();
  auto& control = gate.AddComponent<GateControl>();
  control.direction = {1.0f, 0.0f, 0.0f};
  GameObject& left =
      Solid("leftDoor", &gate.transform(), at + Vector3(-0.75f, 0.0f, 0.0f), {1.5f, 3.0f, 0.2f}, kGateColor);
  GameObject& right =
      Solid("rightDoor", &gate.transform(), at + Vector3(0.75f, 0.0f, 0.0f), {1.5f, 3.0f, 0.2f}, kGateColor);
  control.leftDoor = &left.transform();
  control.rightDoor = &right.transform();
  control.soundfxOpen = &media::AudioClip::Get("soundfxOpen");
  control.soundfxClose = &media::AudioClip::Get("soundfxClose");
}

void BuildVerticalDoor(Vector3 at) {
  GameObject& door = Solid("door1", nullptr, at, {3.0f, 3.0f, 0.3f}, kDoorColor);
  door.AddComponent<media::AudioSource>();
  auto& vertical = door.AddComponent<platform::props::VerticalDoor>();
  vertical.doorSound = &media::AudioClip::Get("doorSound");
  GameObject& front =
      Volume("VertDoorManager1", nullptr, at + Vector3(0.0f, 0.1f, -2.0f), {3.0f, 2.8f, 2.0f});
  front.AddComponent<VertDoorManager>().door1 = &vertical;
  // The door's press event opens it too, for a switch the scene may add.
  auto& press = GameObject::Create("DoorPress1").AddComponent<DoorPress>();
  press.onDoorPress.push_back([door = engine::Ref<platform::props::VerticalDoor>(&vertical)] {
    if (auto* d = door.Get()) d->OpenDoor();
  });
}

// A fan on a wall; its blades are its first child, its dust the copy of a template.
void BuildFan(int number, Vector3 at, const engine::Ref<GameObject>& dust) {
  GameObject& fan = GameObject::Create("FanControl" + std::to_string(number));
  fan.transform().SetPosition(at);
  auto& housing = fan.AddComponent<media::MeshRenderer>();
  housing.shape = media::PrimitiveShape::Cylinder;
  housing.color = kGateColor;
  GameObject& blades = GameObject::Create("child", &fan.transform());
  blades.transform().localScale = {0.2f, 2.4f, 0.4f};
  auto& bladeMesh = blades.AddComponent<media::MeshRenderer>();
  bladeMesh.shape = media::PrimitiveShape::Cube;
  bladeMesh.color = {0.7f, 0.7f, 0.75f, 1.0f};
  auto& control = fan.AddComponent<FanControl>();
  control.speed = 180.0f;
  control.particleSystemTemplate = dust;
}

void BuildClimbEdge(Vector3 at) {
  GameObject& edge = GameObject::Create("triggerToActivate");
  edge.transform().SetPosition(at + Vector3(0.0f, 2.0f, 2.0f));
  edge.transform().localScale = {3.0f, 0.5f, 0.5f};
  auto& ledge = edge.AddComponent<physics::BoxCollider>();
  ledge.isTrigger = true;
  ledge.SetEnabled(false);
  GameObject& below = Volume("EdgeClimbTriggerActivate1", nullptr, at, {3.0f, 2.8f, 2.0f});
  below.AddComponent<EdgeClimbTriggerActivate>().triggerToActivate = &ledge;
}

void BuildTerminals() {
  GameObject& root = GameObject::Create("DoorLocking1");
  auto& locking = root.AddComponent<DoorLocking>();
  for (int i = 0; i < kTerminals; ++i) {
    GameObject& t =
        Solid("Terminals_" + std::to_string(i + 1), &root.transform(),
              {27.5f, 0.75f, -5.0f + 4.5f * static_cast<float>(i)}, {0.6f, 1.5f, 1.0f}, kTerminalColor);
    t.SetActive(false);
    locking.Terminals.emplace_back(&t);
  }
  for (int i = 0; i < kRawObjects; ++i) {
    GameObject& u =
        Solid("U_RAW_" + std::to_string(i + 1), &root.transform(),
              {-27.5f, 0.6f, 5.0f + 12.0f * static_cast<float>(i)}, {1.2f, 1.2f, 1.2f}, kRawColor);
    u.SetActive(false);
    locking.U_RAW.emplace_back(&u);
  }
}

// By the starts' side wall: a practice target that shows its death once its hit points are gone,
// and a prop with hit points of its own.
void BuildPracticeCorner() {
  GameObject& target = Solid("EnemyHealth1", nullptr, {-26.0f, 1.0f, -6.0f}, {0.8f, 2.0f, 0.3f}, kRawColor);
  target.AddComponent<media::Animation>().clip = "Idle";
  // Its bullseye stands on its face; at its death it drops to the foot.
  GameObject& eye = GameObject::Create("bullseye", &target.transform());
  eye.transform().localPosition = {0.0f, 0.25f, -0.55f};
  eye.transform().localScale = {0.45f, 0.18f, 0.2f};
  auto& eyeMesh = eye.AddComponent<media::MeshRenderer>();
  eyeMesh.shape = media::PrimitiveShape::Sphere;
  eyeMesh.color = {0.9f, 0.15f, 0.1f, 1.0f};
  clips::Clip(target, "Idle", "", true, Vector3(0.0f), 0.4f, "bullseye");
  clips::Clip(target, "Death", "", true, {0.0f, -0.65f, 0.0f}, 0.4f, "bullseye");
  target.AddComponent<EnemyHealth>().Health = 100.0f;
  GameObject& prop = Solid("HealthSystem11", nullptr, {-26.0f, 0.5f, -2.0f}, Vector3(1.0f), kGateColor);
  prop.AddComponent<HealthSystem1>();
}

void BuildMovingWorld(GameplayAnchors& /*anchors*/) {
  BuildGate(1, {-12.0f, 1.5f, 62.0f});
  BuildGate(2, {12.0f, 1.5f, 62.0f});
  BuildVerticalDoor({0.0f, 1.5f, 88.0f});
  GameObject& dust = GameObject::Create("particleSystemTemplate");
  dust.AddComponent<media::ParticleSystem>().emissionRate = 4.0f;
  dust.SetActive(false);
  BuildFan(1, {-29.0f, 4.5f, 45.0f}, engine::Ref<GameObject>(&dust));
  BuildFan(2, {29.0f, 4.5f, 80.0f}, engine::Ref<GameObject>(&dust));
  BuildClimbEdge({22.0f, 1.6f, 68.0f});
  BuildTerminals();
  BuildPracticeCorner();
}

const GameplayPartRegistration registration{60, "World", BuildMovingWorld};

}  // namespace
}  // namespace gz::scenes
