/*
 * Checks the lifetime rules of engine objects: deferred and delayed destruction, cloning, scene
 * loads, searches, the version counter, the single-instance accessor and statics that restart with
 * each engine. Most tests build a small scene with the fixture's Make, act on it, then step time
 * with Frames or Seconds, because destroys and scene loads take effect when a frame passes. Refs
 * are kept beside raw references so that a test can still ask about an object once it is gone.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Singleton.h"
#include "support/SceneFixture.h"

namespace engine = platform::engine;

namespace {
// Covers the reference shapes a clone has to sort out: a ref into the copied tree, one out of it,
// a list that mixes both, and a ref to the component itself.
struct Holder final : engine::Component {
  engine::Ref<engine::GameObject> inside;
  engine::Ref<engine::GameObject> outside;
  std::vector<engine::Ref<engine::GameObject>> list;
  engine::Ref<Holder> self;
  // Not among the bound fields below; it records what value held when Awake ran on this very
  // instance, with -1 for not yet run.
  int awakeSawValue = -1;
  int value = 0;
  void Awake() override { awakeSawValue = value; }
};
// Bind is run for its side effect while statics are initialized; the bool only gives the call a
// place at namespace scope.
const bool boundHolder = engine::Bind<Holder>("ObjectsTestHolder")
                             .Field("inside", &Holder::inside)
                             .Field("outside", &Holder::outside)
                             .Field("list", &Holder::list)
                             .Field("self", &Holder::self)
                             .Field("value", &Holder::value);

struct Lonely final : engine::Component {};
// The accessor tests expect this same string as the created object's name and in the log.
const bool boundLonely = engine::Bind<Lonely>("Lonely");

// A class others derive from, and a final one that does: a search for either finds the final one.
struct Shape : engine::Component {};
// Neither this class nor Shape is bound here, yet both are added and searched for, so a search by
// type does not rest on a binding.
struct Circle final : Shape {};

// RunStatic puts both members back to their declared values when a new engine starts; thread_local
// gives each thread its own pair.
struct Counter final : engine::Component {
  static inline thread_local engine::RunStatic<int> count{7};
  static inline thread_local engine::RunStatic<engine::Ref<Counter>> m_Instance{};
};

using Objects = gz::test::SceneFixture;
}  // namespace

// Only the parent is destroyed, yet the refs to the child and to the child's transform must read
// null too: a destroy takes the whole tree with its components.
TEST_F(Objects, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReadNull) {
  auto& parent = Make("parent");
  auto& child = Make("child", &parent);
  engine::Ref<engine::GameObject> p(&parent), c(&child);
  engine::Ref<engine::Transform> t(&child.transform());
  engine::Destroy(parent);
  EXPECT_TRUE(p);  // still there until the frame ends
  Frames(1);
  EXPECT_FALSE(p);
  EXPECT_FALSE(c);
  EXPECT_FALSE(t);
  EXPECT_EQ(engine::GameObject::Find("child"), nullptr);
}

// The delay counts scaled time: 4.9 s pass, 2 s at scale 0 add nothing, and the last 0.2 s bring
// it to 5.1, past the 5 s asked for.
TEST_F(Objects, DelayedDestroyWaitsInGameTime) {
  auto& g = Make("box");
  engine::Ref<engine::GameObject> ref(&g);
  engine::Destroy(g, 5.0f);
  Seconds(4.9f);
  EXPECT_TRUE(ref);
  engine::Time::SetTimeScale(0.0f);
  Seconds(2.0f);
  EXPECT_TRUE(ref);
  engine::Time::SetTimeScale(1.0f);
  Seconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(Objects, DestroyingAComponentLeavesItsObject) {
  auto& g = Make("g");
  auto& h = g.AddComponent<Holder>();
  engine::Ref<Holder> ref(&h);
  engine::Destroy(h);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(g.GetComponent<Holder>(), nullptr);
  EXPECT_NE(engine::GameObject::Find("g"), nullptr);
}

// A ref to something inside the copied tree moves to its clone, and a ref to anything outside is
// kept. Here the list {gun, outsider} must become {cloned gun, outsider}.
TEST_F(Objects, InstantiateCopiesTheTreeAndRepointsInternalReferences) {
  auto& outsider = Make("outsider");
  auto& root = Make("enemy");
  auto& gun = Make("gun", &root);
  auto& h = root.AddComponent<Holder>();
  h.inside = engine::Ref<engine::GameObject>(&gun);
  h.outside = engine::Ref<engine::GameObject>(&outsider);
  h.list = {engine::Ref<engine::GameObject>(&gun), engine::Ref<engine::GameObject>(&outsider)};
  h.self = engine::Ref<Holder>(&h);
  h.value = 42;
  // Switched off before cloning so that the copy's child can show that each object's own active
  // flag is carried over.
  gun.SetActive(false);

  auto& copy = engine::Instantiate(root, engine::Vector3(5, 0, 0), engine::Quaternion(1, 0, 0, 0));
  EXPECT_EQ(copy.name, "enemy(Clone)");
  auto* ch = copy.GetComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  ASSERT_TRUE(ch->inside);
  EXPECT_NE(ch->inside.Get(), &gun);
  EXPECT_EQ(ch->inside.Get(), &copy.transform().GetChild(0)->gameObject());
  EXPECT_FALSE(ch->inside->activeSelf());
  EXPECT_EQ(ch->outside.Get(), &outsider);
  EXPECT_EQ(ch->list[0].Get(), ch->inside.Get());
  EXPECT_EQ(ch->list[1].Get(), &outsider);
  EXPECT_EQ(ch->self.Get(), ch);
  EXPECT_EQ(ch->awakeSawValue, 42);  // fields were copied before Awake
  EXPECT_FLOAT_EQ(copy.transform().position().x, 5.0f);
  EXPECT_EQ(h.inside.Get(), &gun);  // the original is untouched
}

TEST_F(Objects, SceneLoadHappensNextFrameAndKeepsObjectsMarkedToSurvive) {
  // Static, so scene 901 is registered once even if the test body runs again in the same process.
  static engine::SceneRegistration reg{901, "objects-test", [] { engine::GameObject::Create("fresh"); }};
  auto& kept = Make("kept");
  Make("child-of-kept", &kept);
  // Only the parent is marked; its child has to survive through it.
  engine::DontDestroyOnLoad(kept);
  Make("doomed");
  engine.LoadScene(901);
  EXPECT_NE(engine::GameObject::Find("doomed"), nullptr);
  Frames(1);
  EXPECT_EQ(engine.ActiveSceneIndex(), 901);
  EXPECT_EQ(engine::GameObject::Find("doomed"), nullptr);
  EXPECT_NE(engine::GameObject::Find("kept"), nullptr);
  EXPECT_NE(engine::GameObject::Find("child-of-kept"), nullptr);
  EXPECT_NE(engine::GameObject::Find("fresh"), nullptr);
}

TEST_F(Objects, FindSeesActiveObjectsOnly) {
  auto& g = Make("hidden");
  g.tag = "Player";
  g.SetActive(false);
  EXPECT_EQ(engine::GameObject::Find("hidden"), nullptr);
  EXPECT_EQ(engine::GameObject::FindWithTag("Player"), nullptr);
  g.AddComponent<Lonely>();
  EXPECT_EQ(engine.FindObjectOfType<Lonely>(), nullptr);
  // Passing true widens the search to inactive objects, which the plain call above skips.
  EXPECT_NE(engine.FindObjectOfType<Lonely>(true), nullptr);
}

TEST_F(Objects, ASearchByTypeFindsTheClassAndWhatDerivesFromItOnly) {
  auto& plain = Make("plain");
  Shape& shape = plain.AddComponent<Shape>();
  auto& round = Make("round");
  round.AddComponent<Lonely>();
  Circle& circle = round.AddComponent<Circle>();
  EXPECT_EQ(plain.GetComponent<Circle>(), nullptr) << "a base is not the final class";
  EXPECT_EQ(round.GetComponent<Circle>(), &circle);
  EXPECT_EQ(round.GetComponent<Shape>(), &circle);
  // Comparing whole vectors fixes the order as well: the component added first comes first.
  EXPECT_EQ(engine.FindObjectsOfType<Shape>(), (std::vector<Shape*>{&shape, &circle}));
  EXPECT_EQ(engine.FindObjectsOfType<Circle>(), (std::vector<Circle*>{&circle}));
  EXPECT_EQ(round.GetComponents<Lonely>().size(), 1u);
  engine::Destroy(circle);
  Frames(1);
  EXPECT_EQ(round.GetComponent<Circle>(), nullptr);
  EXPECT_EQ(engine.FindObjectsOfType<Shape>(), (std::vector<Shape*>{&shape}));
}

// What a search by type found holds while the version stands: it moves on with each object or
// component added and each destroyed one freed, and not with a frame, a move or a hidden object.
TEST_F(Objects, TheObjectsVersionMovesWhenObjectsOrComponentsComeOrGo) {
  auto& g = Make("one");
  std::uint64_t version = engine.ObjectsVersion();
  // Takes the version it has just seen as the new base, so each call answers only for the steps
  // since the previous call.
  const auto moved = [&] {
    const bool changed = engine.ObjectsVersion() != version;
    version = engine.ObjectsVersion();
    return changed;
  };
  Frames(2);
  g.transform().localPosition = engine::Vector3(1.0f);
  g.SetActive(false);
  g.SetActive(true);
  EXPECT_FALSE(moved());
  Lonely& added = g.AddComponent<Lonely>();
  EXPECT_TRUE(moved()) << "a component added";
  Make("two");
  EXPECT_TRUE(moved()) << "an object made";
  engine::Destroy(added);
  Frames(1);
  EXPECT_TRUE(moved()) << "a destroyed component freed";
  engine::Destroy(g);
  Frames(1);
  EXPECT_TRUE(moved()) << "a destroyed object freed";
  Frames(2);
  EXPECT_FALSE(moved());
}

TEST_F(Objects, SingleInstanceAccessorCreatesAdoptsOrKeepsTheFirst) {
  // None in the scene: made, logged and kept across loads.
  Lonely* made = engine::Singleton<Lonely>::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(Logged("Add New Singleton Lonely in Game!"));
  EXPECT_EQ(made->name(), "Lonely");
  EXPECT_EQ(engine::Singleton<Lonely>::Instance(), made);
  // The one just made has to be gone before the next part, or the accessor would have it to return
  // instead of the one in the scene.
  engine::Destroy(*made);
  Frames(1);
  // One in the scene: taken as it is.
  auto& existing = Make("somewhere").AddComponent<Lonely>();
  EXPECT_EQ(engine::Singleton<Lonely>::Instance(), &existing);
  EXPECT_TRUE(Logged("Already exist: Lonely"));
}

TEST_F(Objects, SingleInstanceAccessorKeepsTheFirstOfSeveral) {
  auto& first = Make("a").AddComponent<Lonely>();
  Make("b").AddComponent<Lonely>();
  EXPECT_EQ(engine::Singleton<Lonely>::Instance(), &first);
  EXPECT_TRUE(Logged("More than 1!"));
}

// The named object has no such component yet; the accessor must add one to it rather than create a
// second object.
TEST_F(Objects, SingleInstanceAccessorAdoptsAnObjectNamedAfterTheClass) {
  auto& named = Make("Lonely");
  Lonely* made = engine::Singleton<Lonely>::Instance();
  EXPECT_EQ(&made->gameObject(), &named);
}

// Uses no fixture, since it needs two engines of its own; the inner scope ends the first before
// the second starts.
TEST(RunStatics, ANewEngineStartsThemFromTheirInitialValues) {
  {
    engine::Engine first;
    Counter::count = 99;
    auto& g = engine::GameObject::Create("c");
    Counter::m_Instance = engine::Ref<Counter>(&g.AddComponent<Counter>());
    EXPECT_TRUE(Counter::m_Instance.Get());
  }
  engine::Engine second;
  EXPECT_EQ(Counter::count.Get(), 7);
  EXPECT_FALSE(Counter::m_Instance.Get());
}
