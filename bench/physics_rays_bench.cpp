// Ray casts over a large static level, each beside its baseline in the same run.
//
// The level: 2,000 unit boxes on a 50 x 40 grid, two metres apart, under one parent. Goals:
// - a ray that misses everything (it runs down a corridor between two rows) costs at most 1.5x Bullet's own
//   btCollisionWorld::rayTest over the same boxes (BM_MissRay vs BM_MissRay_BulletRayTest, whose
//   balanced:1 run has its trees rebuilt top-down as the world keeps ours);
// - 31 closest-hit rays in a fan from inside the grid, each crossing many boxes, are at least ten
//   times faster than a brute-force slab test over the 2,000 boxes (BM_Fan vs BM_Fan_BruteForce;
//   Bullet's own 31 rayTests in BM_Fan_BulletRayTest).
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

namespace physics_rays_bench {
namespace engine = platform::engine;
namespace physics = platform::physics;
using engine::Vector3;

constexpr int kColumns = 50;
constexpr int kRows = 40;
constexpr float kSpacing = 2.0f;
constexpr int kFanRays = 31;

Vector3 BoxCenter(int x, int z) {
  return {x * kSpacing, 0.5f, z * kSpacing};
}

// Down the corridor between two rows, box-high: it crosses the whole grid and touches nothing.
const engine::Ray kMissRay{{-5.0f, 0.5f, 39.0f}, {1.0f, 0.0f, 0.0f}};

// From a gap in the middle of the grid, box-high, over 90 degrees; none runs down a corridor.
std::vector<engine::Ray> Fan() {
  std::vector<engine::Ray> rays;
  for (int i = 0; i < kFanRays; ++i) {
    const float angle = glm::radians(-44.0f + 3.0f * static_cast<float>(i));
    rays.push_back({{49.0f, 0.5f, 39.0f}, {std::cos(angle), 0.0f, std::sin(angle)}});
  }
  return rays;
}

// The level as game objects, in a run of the engine.
struct Level {
  Level() {
    auto& grid = engine::GameObject::Create("Grid");
    for (int x = 0; x < kColumns; ++x)
      for (int z = 0; z < kRows; ++z) {
        auto& g = engine::GameObject::Create("Box", &grid.transform());
        g.transform().localPosition = BoxCenter(x, z);
        g.AddComponent<physics::BoxCollider>();
      }
    run.StepFrames(60);  // a second of play: the broadphase settles as it does in a level
  }
  engine::Engine run;
};

// The same boxes in a bare Bullet collision world.
struct BulletLevel {
  // balanced: its trees rebuilt top-down, as ours are; otherwise as one collision pass leaves them.
  explicit BulletLevel(bool balanced)
      : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {
    shape.setMargin(0.04f);
    objects.reserve(kColumns * kRows);
    for (int x = 0; x < kColumns; ++x)
      for (int z = 0; z < kRows; ++z) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        const Vector3 c = BoxCenter(x, z);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
        objects.push_back(std::move(object));
      }
    world.updateAabbs();
    world.performDiscreteCollisionDetection();
    if (balanced) broadphase.optimize();
  }
  ~BulletLevel() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
  [[nodiscard]] bool ClosestHit(const engine::Ray& ray, float length) {
    const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
    const Vector3 end = ray.origin + ray.direction * length;
    const btVector3 to(end.x, end.y, end.z);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    world.rayTest(from, to, result);
    return result.hasHit();
  }
  btBoxShape shape{btVector3(0.5f, 0.5f, 0.5f)};
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
};

// The same boxes as a flat array of bounds, tested one by one.
struct BruteForceLevel {
  BruteForceLevel() {
    for (int x = 0; x < kColumns; ++x)
      for (int z = 0; z < kRows; ++z) {
        const Vector3 c = BoxCenter(x, z);
        boxes.push_back({c - Vector3(0.5f), c + Vector3(0.5f)});
      }
  }
  // Distance to the nearest box the ray enters, or infinity.
  [[nodiscard]] float ClosestHit(const engine::Ray& ray, float maxDistance) const {
    const Vector3 inverse = 1.0f / ray.direction;
    float best = maxDistance;
    bool any = false;
    for (const Box& b : boxes) {
      const Vector3 t0 = (b.min - ray.origin) * inverse;
      const Vector3 t1 = (b.max - ray.origin) * inverse;
      const Vector3 near = glm::min(t0, t1);
      const Vector3 far = glm::max(t0, t1);
      const float enter = std::max({near.x, near.y, near.z});
      const float exit = std::min({far.x, far.y, far.z});
      if (enter >= 0.0f && enter <= exit && enter < best) {
        best = enter;
        any = true;
      }
    }
    return any ? best : std::numeric_limits<float>::infinity();
  }
  struct Box {
    Vector3 min;
    Vector3 max;
  };
  std::vector<Box> boxes;
};

constexpr float kBulletRayLength = 1000.0f;

// Read with --benchmark_repetitions=5 --benchmark_enable_random_interleaving: the min of the runs.
double Min(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

void BM_MissRay(benchmark::State& state) {
  Level level;
  physics::RaycastHit hit;
  if (physics::Physics::Raycast(kMissRay, hit)) state.SkipWithError("the miss ray hit something");
  for (auto _ : state) {
    benchmark::DoNotOptimize(physics::Physics::Raycast(kMissRay, hit));
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_MissRay)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Min);

void BM_MissRay_BulletRayTest(benchmark::State& state) {
  BulletLevel level(state.range(0) != 0);
  if (level.ClosestHit(kMissRay, kBulletRayLength)) state.SkipWithError("the miss ray hit something");
  for (auto _ : state) benchmark::DoNotOptimize(level.ClosestHit(kMissRay, kBulletRayLength));
}
BENCHMARK(BM_MissRay_BulletRayTest)
    ->ArgName("balanced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Min);

void BM_Fan(benchmark::State& state) {
  Level level;
  const auto rays = Fan();
  const BruteForceLevel reference;
  for (const auto& ray : rays) {  // the same answers as the brute force
    physics::RaycastHit hit;
    const bool any = physics::Physics::Raycast(ray, hit);
    if (!any || std::abs(hit.distance - reference.ClosestHit(ray, 1e9f)) > 1e-3f)
      state.SkipWithError("a fan ray found another closest hit than the brute force");
  }
  for (auto _ : state) {
    int hits = 0;
    for (const auto& ray : rays) {
      physics::RaycastHit hit;
      hits += physics::Physics::Raycast(ray, hit) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_Fan)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Min);

// The fan once a frame in which one box moved: the first ray brings the world up to date.
void BM_FanAfterAMove(benchmark::State& state) {
  Level level;
  const auto rays = Fan();
  auto* box = engine::GameObject::Find("Box");
  const Vector3 home = box->transform().position();
  float lift = 0.0f;
  for (auto _ : state) {
    lift = lift > 0.0f ? 0.0f : 0.01f;
    box->transform().SetPosition(home + Vector3(0.0f, lift, 0.0f));
    int hits = 0;
    for (const auto& ray : rays) {
      physics::RaycastHit hit;
      hits += physics::Physics::Raycast(ray, hit) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_FanAfterAMove)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Min);

void BM_Fan_BruteForce(benchmark::State& state) {
  const BruteForceLevel level;
  const auto rays = Fan();
  for (auto _ : state) {
    float sum = 0.0f;
    for (const auto& ray : rays) sum += level.ClosestHit(ray, std::numeric_limits<float>::infinity());
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Fan_BruteForce)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Min);

void BM_Fan_BulletRayTest(benchmark::State& state) {
  BulletLevel level(state.range(0) != 0);
  const auto rays = Fan();
  for (auto _ : state) {
    int hits = 0;
    for (const auto& ray : rays) hits += level.ClosestHit(ray, kBulletRayLength) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_Fan_BulletRayTest)
    ->ArgName("balanced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Min);

}  // namespace physics_rays_bench
