// Queries sync only the colliders whose placement may have changed since the last sync, and walk only
// the trees of the layers in their mask. Random changes (layers among them) between queries, then each
// query's answer beside the one it gives after a full sync.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "support/SceneFixture.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
using engine::Quaternion;
using engine::Vector3;
using platform::physics::BoxCollider;
using platform::physics::CapsuleCollider;
using platform::physics::Collider;
using platform::physics::Physics;
using platform::physics::RaycastHit;
using platform::physics::SphereCollider;

class SyncRecordTest : public SceneFixture {
 protected:
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
  Vector3 Point(float r) { return {Uniform(-r, r), Uniform(-r, r), Uniform(-r, r)}; }
  Quaternion Turn() { return engine::math::Euler(Point(180.0f)); }
  engine::GameObject& Any() {
    return *objects[static_cast<std::size_t>(Pick(static_cast<int>(objects.size())))];
  }

  engine::GameObject& Add(engine::GameObject* parent) {
    auto& g = Make("o" + std::to_string(objects.size()), parent);
    g.layer = Pick(3);
    g.transform().localPosition = Point(6.0f);
    if (Pick(4) != 0) {  // some are only groups
      switch (Pick(3)) {
        case 0:
          g.AddComponent<BoxCollider>().size = Point(1.0f) + Vector3(1.5f);  // set after it entered
          break;
        case 1:
          g.AddComponent<SphereCollider>().radius = Uniform(0.2f, 1.2f);
          break;
        default:
          g.AddComponent<CapsuleCollider>().height = Uniform(1.0f, 3.0f);
          break;
      }
    }
    objects.push_back(&g);
    return g;
  }

  // The kinds of change a frame's scripts make, one at random.
  void Change() {
    engine::Transform& t = Any().transform();
    switch (Pick(13)) {
      case 0:
        t.SetPosition(Point(6.0f));
        break;
      case 1:
        t.SetRotation(Turn());
        break;
      case 2:
        t.Translate(Point(0.5f));
        break;
      case 3:
        t.localPosition = Point(6.0f);
        break;
      case 4:
        t.localRotation = Turn();
        break;
      case 5:
        t.localScale = Point(0.5f) + Vector3(1.0f);
        break;
      case 6:
        t.localPosition += Point(0.5f);
        break;
      case 7:
        t.SetParent(Pick(4) == 0 ? nullptr : &Any().transform(), Pick(2) == 0);
        break;
      case 8:
        Add(Pick(3) == 0 ? nullptr : &Any());
        break;
      case 9:
        t.gameObject().SetActive(!t.gameObject().activeSelf());
        break;
      case 10:
        if (auto* c = Any().GetComponent<Collider>()) c->SetEnabled(!c->enabled());
        break;
      case 11:
        t.gameObject().layer = Pick(16) == 0 ? 40 : Pick(3);
        break;  // 40: a layer no query sees
      default:
        if (objects.size() > 8) {  // gone at the end of the frame; its collider leaves at once
          engine::GameObject& gone = t.gameObject();
          gone.SetActive(false);
          engine::Destroy(gone);
          std::erase_if(objects,
                        [&](engine::GameObject* g) { return g->transform().IsChildOf(gone.transform()); });
        }
        break;
    }
  }

  // Every answer of a set of queries, written out exactly.
  std::string Ask(const std::vector<engine::Ray>& rays, const std::vector<int>& masks) {
    std::ostringstream out;
    out.precision(9);
    auto hitText = [&](const RaycastHit& h) {
      out << h.collider->gameObject().name << ' ' << h.point.x << ',' << h.point.y << ',' << h.point.z << ' '
          << h.normal.x << ',' << h.normal.y << ',' << h.normal.z << ' ' << h.distance << ';';
    };
    for (std::size_t i = 0; i < rays.size(); ++i) {
      const int mask = masks[i];
      RaycastHit hit;
      if (Physics::Raycast(rays[i], hit, 40.0f, mask)) hitText(hit);
      out << '|';
      if (i % 3 == 0)
        for (const RaycastHit& h : Physics::RaycastAll(rays[i], 40.0f, mask)) hitText(h);
      out << '|';
      if (i % 4 == 0)
        for (Collider* c : Physics::OverlapSphere(rays[i].origin, 3.0f, mask))
          out << c->gameObject().name << ';';
      out << '\n';
    }
    return out.str();
  }

  std::mt19937 random{7};
  std::vector<engine::GameObject*> objects;
};

TEST_F(SyncRecordTest, QueriesAfterRandomChangesAnswerAsAfterAFullSync) {
  for (int i = 0; i < 30; ++i) Add(i < 6 || Pick(2) == 0 ? nullptr : &Any());
  Frames(1);
  int rounds = 0;
  for (int round = 0; round < 400; ++round) {
    const int changes = 1 + Pick(4);
    for (int c = 0; c < changes; ++c) Change();
    if (round % 25 == 0) Frames(1);  // a step between some rounds, as in play
    std::vector<engine::Ray> rays;
    std::vector<int> masks;
    for (int r = 0; r < 12; ++r) {
      const Vector3 from = Point(12.0f);  // towards an object, so most rays meet something
      rays.push_back({from, Any().transform().position() + Point(0.5f) - from});
      masks.push_back(r % 3 == 0 ? Physics::kAllLayers : 1 << Pick(3));
    }
    const std::string byRecord = Ask(rays, masks);
    // And against the Transforms' own arithmetic: each collider is found where its object is.
    for (engine::GameObject* g : objects) {
      const auto* c = g->GetComponent<Collider>();
      if (!c || !c->isActiveAndEnabled() || g->layer >= 32) continue;
      const auto found = Physics::OverlapSphere(g->transform().position(), 1e-3f);
      ASSERT_NE(std::find(found.begin(), found.end(), c), found.end()) << g->name << " round " << round;
      // A ray down through it, seeing its layer only, meets it or another of that layer.
      RaycastHit down;
      const Vector3 above = g->transform().position() + Vector3(0.0f, 50.0f, 0.0f);
      ASSERT_TRUE(Physics::Raycast(above, Vector3(0.0f, -1.0f, 0.0f), down, 100.0f, 1 << g->layer))
          << g->name << " round " << round;
    }
    Physics::SyncTransforms();
    const std::string full = Ask(rays, masks);
    ASSERT_EQ(byRecord, full) << "round " << round;
    rounds += byRecord.find(';') != std::string::npos;
  }
  EXPECT_GT(rounds, 300);  // the rays do meet colliders
}

// A query of every layer syncs every list; one of a single layer syncs only its own, so a collider
// moved and then put on another layer must wait in the list of the new one.
TEST_F(SyncRecordTest, AColliderMovedThenRelayeredIsSyncedByAQueryOfItsNewLayer) {
  auto& g = Make("Box");
  g.layer = 1;
  g.AddComponent<BoxCollider>();
  Frames(1);
  g.transform().SetPosition({10.0f, 0.0f, 0.0f});
  g.layer = 2;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10.0f, 5.0f, 0.0f}, Vector3(0.0f, -1.0f, 0.0f), hit, 10.0f, 1 << 2));
  EXPECT_EQ(hit.collider->gameObject().name, "Box");
}

}  // namespace
}  // namespace gz::test
