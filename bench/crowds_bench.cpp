// Crowds: the gameplay frame as enemies are added, an enemy's sight check after another moved, the
// culling row, a fan over a level built box by box, and the Update dispatch, each beside its
// baseline in the same run. Read with --benchmark_repetitions=5 --benchmark_enable_random_interleaving
// and compare minima.
//
// Goals:
// - BM_CrowdFrame/n: level 12 with n hunters, the first 600 frames of the hunt at every n;
//   (T(n) - T(0)) / n <= 1.0 µs at every n, T(400) <= 2.1 T(200);
// - BM_EnemySight/n:200/moved:1 <= 1.5x BM_EnemySight_BulletRayTest/n:200 (moved:0 beside it);
// - BM_CullingRow (the chapter scene's camera, one row of 31 rays) <= 1.0x BM_CullingRow_BruteForce;
// - BM_CullingRow2000 (the same row over 2,000 colliders) >= 10x faster than its brute force, <= 20 µs;
// - BM_FanBuiltOneByOne <= 0.1x BM_FanBuiltOneByOne_BruteForce;
// - BM_UpdateDispatch10k <= 1.5x BM_UpdateDispatch10k_BareVirtual/400.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "effects/ImprovisedOcclusionCulling.h"
#include "level/GamePlay_Controller.h"
#include "platform/ai/EnemyAI.h"
#include "platform/ai/EnemyDamage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/fps/RunSettings.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/ShapeQueries.h"
#include "scenes/GameplayEnemies.h"

namespace crowds_bench {
namespace engine = platform::engine;
namespace physics = platform::physics;
using engine::Vector3;

// The baselines query the very Bullet world and proxies of the run's PhysicsWorld (an explicit
// instantiation may name a private member).
template <auto Member>
struct ImplOf {
  friend auto& GetImpl(physics::PhysicsWorld& w) { return *(w.*Member); }
};
auto& GetImpl(physics::PhysicsWorld& w);
template struct ImplOf<&physics::PhysicsWorld::impl>;
auto& WorldImpl() {
  return GetImpl(engine::Engine::Current().GetModule<physics::PhysicsWorld>());
}

// Bullet's closest hit, keeping only what the world's own query considers: the colliders' proxies in
// `mask`, triggers when asked.
struct FilteredClosest final : btCollisionWorld::ClosestRayResultCallback {
  FilteredClosest(const btVector3& from, const btVector3& to, int m, bool t)
      : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    if (o->getUserIndex() != physics::detail::kProxyTag) return false;
    const auto* e = static_cast<const physics::detail::ColliderEntry*>(o->getUserPointer());
    if (e->collider->isTrigger && !triggers) return false;
    return physics::detail::InLayers(e->object->layer, mask);
  }
  int mask;
  bool triggers;
};
const btCollisionObject* BulletRay(btCollisionWorld& w, const Vector3& o, const Vector3& d, float length,
                                   int mask, bool triggers) {
  const btVector3 from(o.x, o.y, o.z);
  const btVector3 to = from + btVector3(d.x, d.y, d.z) * length;
  FilteredClosest result(from, to, mask, triggers);
  w.rayTest(from, to, result);
  return result.hasHit() ? result.m_collisionObject : nullptr;
}

// ------------------------------------------------------------------ enemies

// Level 12 as level_bench's BM_GameplayFrameHunters sets it up: n of the scene's own zombies and
// soldiers (half each) in a half ring 6-24 units ahead of the player, every one hunting it, god mode
// on, the hunters unkillable.
struct Crowd {
  explicit Crowd(int hunters) {
    engine::PlayerPrefs::SetInt("LevelCount", 12);
    engine::PlayerPrefs::SetInt("level", 12);
    engine::PlayerPrefs::SetInt("TotalMission", 3);
    engine::PlayerPrefs::SetInt("Sound", 1);
    engine::PlayerPrefs::SetInt("Music", 1);
    run.LoadScene(1);
    run.StepFrames(3);
    platform::fps::RunSettings::Current().god = true;
    player = engine::GameObject::FindWithTag("Player");
    if (!player) {
      why = "the scene has no player";
      return;
    }
    const Vector3 centre = player->transform().position();
    for (int i = 0; i < hunters; ++i) {
      const float angle =
          3.1415927f * (static_cast<float>(i) + 0.5f) / static_cast<float>(std::max(hunters, 1));
      const float reach = 6.0f + 18.0f * static_cast<float>(i % 7) / 6.0f;
      Vector3 at = centre + Vector3(std::cos(angle) * reach, 0.0f, std::sin(angle) * reach);
      at.x = std::clamp(at.x, -28.0f, 28.0f);
      const engine::Quaternion facing = engine::math::LookRotation(glm::normalize(centre - at));
      engine::GameObject& copy = gz::scenes::BuildEnemy(
          i % 2 == 0 ? gz::scenes::EnemyKind::Zombie : gz::scenes::EnemyKind::Soldier, "Hunter", nullptr, at);
      copy.transform().SetRotation(facing);
      if (auto* health = copy.GetComponent<platform::ai::EnemyDamage>()) health->hitPoints = 1e9f;
    }
    run.StepSeconds(3.0f);
    const gz::GamePlay_Controller* c = gz::GamePlay_Controller::m_Instance->Get();
    for (const platform::ai::EnemyAI* ai : platform::ai::EnemyAI::Live())
      if (ai->target && ai->target.Get() == &player->transform()) ++hunting;
    if (!c || !c->allowUpdate || hunting < hunters * 9 / 10) why = "the hunters did not take up the hunt";
  }
  engine::Engine run;
  const engine::GameObject* player = nullptr;
  int hunting = 0;
  std::string why;
};

void BM_CrowdFrame(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  if (!crowd.why.empty()) {
    state.SkipWithError(crowd.why.c_str());
    return;
  }
  const gz::GamePlay_Controller* c = gz::GamePlay_Controller::m_Instance->Get();
  for (auto _ : state) crowd.run.Step(1.0f / 60.0f);
  if (!c->allowUpdate) state.SkipWithError("the level ended during the run");
  state.counters["hunting"] = crowd.hunting;
  state.counters["colliders"] =
      double(engine::Engine::Current().GetModule<physics::PhysicsWorld>().colliderCount());
}
// The same stretch of play at every n: the hunt's cost changes as the hunters close in and gather round
// the player, so a count of frames left to the timer would measure the few-hunter rows over minutes of
// play and the crowded ones over seconds.
constexpr int kCrowdFrames = 600;  // 10 s of play after the 3 s start
BENCHMARK(BM_CrowdFrame)
    ->ArgName("n")
    ->Arg(0)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(kCrowdFrames)
    ->Unit(benchmark::kMicrosecond);

// Every live enemy asks EnemyAI::CanSee(player) once (one sight ray each); moved:1 first moves that
// enemy's transform, as the previous enemy's walk does inside a frame.
void BM_EnemySight(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  if (!crowd.why.empty()) {
    state.SkipWithError(crowd.why.c_str());
    return;
  }
  const bool moved = state.range(1) != 0;
  const std::vector<platform::ai::EnemyAI*> ais = platform::ai::EnemyAI::Live();
  long seen = 0;
  for (auto _ : state) {
    for (platform::ai::EnemyAI* ai : ais) {
      if (moved) ai->transform().SetPosition(ai->transform().position());
      seen += ai->CanSee(crowd.player->transform(), ai->targetEyeHeight);
    }
    benchmark::DoNotOptimize(seen);
  }
  state.counters["seen"] = double(seen) / double(state.iterations()) / double(ais.size());
  state.counters["us_per_check"] =
      benchmark::Counter(double(state.iterations()) * double(ais.size()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EnemySight)
    ->ArgNames({"n", "moved"})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond);

// Baseline: the same eye-to-eye segments, one btCollisionWorld::rayTest each on the same world with the
// same filter (the sight mask without the character layer, no triggers).
void BM_EnemySight_BulletRayTest(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  if (!crowd.why.empty()) {
    state.SkipWithError(crowd.why.c_str());
    return;
  }
  struct Segment {
    Vector3 origin, direction;
    float length;
    int mask;
  };
  std::vector<Segment> segments;
  for (const platform::ai::EnemyAI* ai : platform::ai::EnemyAI::Live()) {
    const Vector3 eye = ai->transform().position() + Vector3(0.0f, ai->eyeHeight, 0.0f);
    const Vector3 at = crowd.player->transform().position() + Vector3(0.0f, ai->targetEyeHeight, 0.0f);
    const float length = glm::length(at - eye);
    segments.push_back(
        {eye, (at - eye) / length, length, ai->searchMask & ~(1 << platform::ai::EnemyAI::kCharacterLayer)});
  }
  auto& w = WorldImpl().world;
  const engine::Transform& target = crowd.player->transform();
  long seen = 0;
  for (auto _ : state) {
    for (const Segment& s : segments) {
      const btCollisionObject* o = BulletRay(w, s.origin, s.direction, s.length, s.mask, false);
      if (!o) {
        ++seen;
        continue;
      }
      const auto* e = static_cast<const physics::detail::ColliderEntry*>(o->getUserPointer());
      seen += e->transform == &target || e->transform->IsChildOf(target);
    }
    benchmark::DoNotOptimize(seen);
  }
  state.counters["seen"] = double(seen) / double(state.iterations()) / double(segments.size());
  state.counters["us_per_check"] =
      benchmark::Counter(double(state.iterations()) * double(segments.size()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EnemySight_BulletRayTest)->ArgName("n")->Arg(200)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------ culling rows

// Brute force over the world's colliders: each ray against every broadphase box, the exact shape test
// on those it enters before the best hit so far (the same answers as the query).
struct BruteColliders {
  BruteColliders() {
    for (auto& e : WorldImpl().entries) {
      if (!e->inWorld) continue;
      entries.push_back(e.get());
      const auto* h = e->proxy.getBroadphaseHandle();
      for (int k = 0; k < 3; ++k) {
        mins.push_back(h->m_aabbMin[k]);
        maxs.push_back(h->m_aabbMax[k]);
      }
    }
  }
  [[nodiscard]] float Closest(const engine::Ray& r) const {
    float best = std::numeric_limits<float>::infinity();
    const Vector3 inverse = 1.0f / r.direction;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      float enter = 0.0f;
      float exit = best;
      for (int k = 0; k < 3; ++k) {
        float a = (mins[i * 3 + k] - r.origin[k]) * inverse[k];
        float b = (maxs[i * 3 + k] - r.origin[k]) * inverse[k];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        exit = std::min(exit, b);
      }
      if (enter > exit) continue;
      const auto* e = entries[i];
      if (auto hit =
              physics::RaycastShape({e->shapeDesc, e->center, e->rotation}, r.origin, r.direction, best))
        best = std::min(best, hit->distance);
    }
    return best;
  }
  std::vector<const physics::detail::ColliderEntry*> entries;
  std::vector<float> mins, maxs;
};

// The culling component of a camera, its rays precomputed for the brute force.
struct CullingCamera {
  explicit CullingCamera(gz::ImprovisedOcclusionCulling* o) : occ(o) {
    if (!occ) return;
    occ->SetEnabled(false);  // nothing else casts its rays meanwhile
    occ->StopAllCoroutines();
    auto* cam = occ->gameObject().GetComponent<platform::media::Camera>();
    for (float y : occ->rayGridY)
      for (float x : occ->rayGridX) rays.push_back(cam->ViewportPointToRay({x, y, 0.0f}));
    occ->farPlane = std::numeric_limits<int>::max();  // no row ends early
  }
  // One row of the scan, rows in turn, as the component casts them.
  void Row() {
    occ->ScanRow();
    occ->row = (occ->row + 1) % static_cast<int>(occ->rayGridY.size());
  }
  gz::ImprovisedOcclusionCulling* occ;
  std::vector<engine::Ray> rays;
};

void RunRows(benchmark::State& state, CullingCamera& camera) {
  const int before = camera.occ->raysCast;
  for (auto _ : state) camera.Row();
  state.counters["rays_per_row"] = double(camera.occ->raysCast - before) / double(state.iterations());
  state.counters["colliders"] = double(WorldImpl().entries.size());
}

void RunBruteRows(benchmark::State& state, const CullingCamera& camera) {
  const BruteColliders brute;
  const std::size_t columns = camera.occ->rayGridX.size();
  const std::size_t rows = camera.occ->rayGridY.size();
  std::size_t row = 0;
  long near = 0;
  for (auto _ : state) {
    for (std::size_t c = 0; c < columns; ++c) near += brute.Closest(camera.rays[row * columns + c]) < 200.0f;
    benchmark::DoNotOptimize(near);
    row = (row + 1) % rows;
  }
  state.counters["colliders"] = double(brute.entries.size());
}

// The chapter scene with the player at its start.
struct Chapter {
  Chapter() {
    engine::PlayerPrefs::SetInt("LevelCount", 1);
    engine::PlayerPrefs::SetInt("PrimaryWeapon", 1);
    run.LoadScene(2);
    run.StepSeconds(3.0f);
  }
  engine::Engine run;
};

void BM_CullingRow(benchmark::State& state) {
  Chapter chapter;
  CullingCamera camera(engine::FindObjectOfType<gz::ImprovisedOcclusionCulling>());
  if (!camera.occ) {
    state.SkipWithError("no culling camera");
    return;
  }
  RunRows(state, camera);
}
BENCHMARK(BM_CullingRow)->Unit(benchmark::kMicrosecond);

void BM_CullingRow_BruteForce(benchmark::State& state) {
  Chapter chapter;
  CullingCamera camera(engine::FindObjectOfType<gz::ImprovisedOcclusionCulling>());
  if (!camera.occ) {
    state.SkipWithError("no culling camera");
    return;
  }
  RunBruteRows(state, camera);
}
BENCHMARK(BM_CullingRow_BruteForce)->Unit(benchmark::kMicrosecond);

// A level of 2,000 boxes, 3 m apart on a 50 x 40 grid, heights 1-3, added one by one under one parent
// as a level is built; then one physics step (fresh: none, the first query comes straight after).
struct Grid {
  explicit Grid(bool step) {
    auto& root = engine::GameObject::Create("Level");
    for (int x = 0; x < 50; ++x)
      for (int z = 0; z < 40; ++z) {
        const float half = 0.5f * static_cast<float>(1 + (x + z) % 3);
        auto& g = engine::GameObject::Create("Block", &root.transform());
        g.transform().localPosition = {x * 3.0f, half, z * 3.0f};
        g.transform().localScale = Vector3(1.0f, 2.0f * half, 1.0f);
        g.AddComponent<physics::BoxCollider>();
      }
    if (step) engine::Engine::Current().GetModule<physics::PhysicsWorld>().PhysicsStep(1.0f / 60.0f);
  }
};

// A culling camera inside the grid, between rows, looking along them a little down.
gz::ImprovisedOcclusionCulling* GridCamera() {
  auto& g = engine::GameObject::Create("Camera");
  g.transform().SetPosition({73.5f, 1.6f, 58.5f});
  g.transform().SetEulerAngles({5.0f, 30.0f, 0.0f});
  g.AddComponent<platform::media::Camera>();
  return &g.AddComponent<gz::ImprovisedOcclusionCulling>();
}

void BM_CullingRow2000(benchmark::State& state) {
  engine::Engine run;
  const Grid grid(true);
  CullingCamera camera(GridCamera());
  RunRows(state, camera);
}
BENCHMARK(BM_CullingRow2000)->Unit(benchmark::kMicrosecond);

void BM_CullingRow2000_BruteForce(benchmark::State& state) {
  engine::Engine run;
  const Grid grid(true);
  CullingCamera camera(GridCamera());
  RunBruteRows(state, camera);
}
BENCHMARK(BM_CullingRow2000_BruteForce)->Unit(benchmark::kMicrosecond);

// 31 closest-hit rays in a full circle from inside the grid; step:0 queries straight after the last
// box was added, step:1 after one physics step.
std::vector<engine::Ray> Fan() {
  std::vector<engine::Ray> rays;
  for (int i = 0; i < 31; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 31.0f;
    rays.push_back({{73.5f, 0.4f, 58.5f}, glm::normalize(Vector3(std::cos(a), 0.02f, std::sin(a)))});
  }
  return rays;
}

void BM_FanBuiltOneByOne(benchmark::State& state) {
  engine::Engine run;
  const Grid grid(state.range(0) != 0);
  const auto rays = Fan();
  int hits = 0;
  for (auto _ : state)
    for (const auto& r : rays) {
      physics::RaycastHit hit;
      hits += physics::Physics::Raycast(r, hit);
      benchmark::DoNotOptimize(hit);
    }
  state.counters["hits_per_fan"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_FanBuiltOneByOne)->ArgName("step")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Baseline: every ray against every box's bounds (slab test), nearest kept.
void BM_FanBuiltOneByOne_BruteForce(benchmark::State& state) {
  engine::Engine run;
  const Grid grid(true);
  std::vector<float> mins, maxs;
  for (auto& e : WorldImpl().entries) {
    const auto* h = e->proxy.getBroadphaseHandle();
    for (int k = 0; k < 3; ++k) {
      mins.push_back(h->m_aabbMin[k]);
      maxs.push_back(h->m_aabbMax[k]);
    }
  }
  const auto rays = Fan();
  int hits = 0;
  for (auto _ : state) {
    for (const auto& r : rays) {
      const Vector3 inverse = 1.0f / r.direction;
      float best = std::numeric_limits<float>::infinity();
      for (std::size_t i = 0; i < mins.size() / 3; ++i) {
        float enter = 0.0f;
        float exit = best;
        for (int k = 0; k < 3; ++k) {
          float a = (mins[i * 3 + k] - r.origin[k]) * inverse[k];
          float b = (maxs[i * 3 + k] - r.origin[k]) * inverse[k];
          if (a > b) std::swap(a, b);
          enter = std::max(enter, a);
          exit = std::min(exit, b);
        }
        if (enter <= exit) best = enter;
      }
      hits += best < std::numeric_limits<float>::infinity();
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits_per_fan"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_FanBuiltOneByOne_BruteForce)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------ Update dispatch

struct TrivialUpdate final : engine::Component {
  int frames = 0;
  void Update() override { ++frames; }
};

// 10,000 components with an Update, one object (and Transform) each: the engine's real layout.
void BM_UpdateDispatch10k(benchmark::State& state) {
  engine::Engine run;
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("o").AddComponent<TrivialUpdate>();
  run.Step(1.0f / 60.0f);
  for (auto _ : state) run.Step(1.0f / 60.0f);
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMicrosecond);

// Baseline: a bare virtual call over 10,000 heap objects, each followed by an allocation of `range`
// bytes, so they lie spread over the heap.
struct BareBase {
  virtual ~BareBase() = default;
  virtual void Update() = 0;
};
struct BareTrivial final : BareBase {
  int frames = 0;
  void Update() override { ++frames; }
};
void BM_UpdateDispatch10k_BareVirtual(benchmark::State& state) {
  std::vector<std::unique_ptr<BareBase>> objects;
  std::vector<std::unique_ptr<char[]>> spacers;
  for (int i = 0; i < 10000; ++i) {
    objects.push_back(std::make_unique<BareTrivial>());
    spacers.push_back(std::make_unique<char[]>(static_cast<std::size_t>(state.range(0))));
  }
  for (auto _ : state) {
    for (auto& o : objects) o->Update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UpdateDispatch10k_BareVirtual)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace crowds_bench
