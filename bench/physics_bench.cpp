// Physics benchmarks.
//
// Goal: a level of a few hundred static colliders and a few triggers, with the player's kinematic body
// standing in one of them, steps in well under 50 µs when nothing moves (BM_PhysicsStepIdle). The
// other figures show what moving the player, resting bodies and a ray cast cost on top.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_bench {
namespace engine = platform::engine;
namespace physics = platform::physics;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// Counts the callbacks, so the stays are really delivered.
class Listener final : public engine::Component {
 public:
  int stays = 0;
  void OnTriggerStay(physics::Collider&) override { ++stays; }
};

// A 20 x 15 grid of walls and props under two levels of parents, four trigger volumes, and the
// player's capsule on a kinematic body inside the first trigger.
struct Level {
  explicit Level(int restingBodies = 0) {
    auto& root = engine::GameObject::Create("Level");
    auto& blocks = engine::GameObject::Create("Blocks", &root.transform());
    for (int x = 0; x < 20; ++x)
      for (int z = 0; z < 15; ++z) {
        auto& g = engine::GameObject::Create("Block", &blocks.transform());
        g.transform().localPosition = {x * 3.0f, 0.5f, z * 3.0f};
        g.transform().localScale = {1.0f, 1.0f + (x + z) % 3, 1.0f};
        if ((x + z) % 2 == 0)
          g.AddComponent<physics::BoxCollider>();
        else
          g.AddComponent<physics::CapsuleCollider>();
      }
    for (int i = 0; i < 4; ++i) {
      auto& t = engine::GameObject::Create("RegionTrigger", &root.transform());
      t.transform().localPosition = {1.5f + i * 12.0f, 1.0f, 1.5f};
      auto& box = t.AddComponent<physics::BoxCollider>();
      box.isTrigger = true;
      box.size = {2.0f, 2.0f, 2.0f};
      t.AddComponent<Listener>();
    }
    player = &engine::GameObject::Create("Player");
    player->transform().localPosition = {1.5f, 1.0f, 1.5f};
    auto& capsule = player->AddComponent<physics::CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    player->AddComponent<physics::Rigidbody>().isKinematic = true;
    listener = &player->AddComponent<Listener>();
    auto& floor = engine::GameObject::Create("Floor", &root.transform());
    floor.transform().localPosition = {30.0f, -0.5f, 22.0f};
    floor.AddComponent<physics::BoxCollider>().size = {70.0f, 1.0f, 50.0f};
    for (int i = 0; i < restingBodies; ++i) {
      auto& crate = engine::GameObject::Create("Crate");
      crate.transform().localPosition = {1.5f + i * 3.0f, 0.5f, 4.5f};
      crate.AddComponent<physics::BoxCollider>();
      crate.AddComponent<physics::Rigidbody>();
    }
    world = &engine::Engine::Current().GetModule<physics::PhysicsWorld>();
    for (int i = 0; i < 600; ++i) world->PhysicsStep(kFrame);  // settle: bodies go to sleep
  }
  engine::GameObject* player = nullptr;
  Listener* listener = nullptr;
  physics::PhysicsWorld* world = nullptr;
};

void BM_PhysicsStepIdle(benchmark::State& state) {
  engine::Engine run;
  Level level(static_cast<int>(state.range(0)));
  const int before = level.listener->stays;
  for (auto _ : state) level.world->PhysicsStep(kFrame);
  if (level.listener->stays == before) state.SkipWithError("no stay callbacks were delivered");
  state.counters["colliders"] = static_cast<double>(level.world->colliderCount());
  int awake = 0;
  for (auto* rb : engine::FindObjectsOfType<physics::Rigidbody>())
    if (!rb->isKinematic && !rb->IsSleeping()) ++awake;
  state.counters["awake"] = awake;
}
BENCHMARK(BM_PhysicsStepIdle)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepPlayerWalking(benchmark::State& state) {
  engine::Engine run;
  Level level;
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 55.0f ? 0.0f : x + 0.1f;
    level.player->transform().localPosition = {1.5f + x, 1.0f, 1.5f};
    level.world->PhysicsStep(kFrame);
  }
}
BENCHMARK(BM_PhysicsStepPlayerWalking)->Unit(benchmark::kMicrosecond);

void BM_RaycastAcrossLevel(benchmark::State& state) {
  engine::Engine run;
  Level level;
  const engine::Ray ray{{-5.0f, 1.0f, 1.7f}, {1.0f, 0.0f, 0.0f}};
  int layerMask = ~0;
  for (auto _ : state) {
    physics::RaycastHit hit;
    benchmark::DoNotOptimize(physics::Physics::Raycast(ray, hit, physics::Physics::kInfinity, layerMask));
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RaycastAcrossLevel)->Unit(benchmark::kMicrosecond);

}  // namespace physics_bench
