/*
 * Checks access to bound classes by name: reading, writing and calling members of a component
 * without naming its C++ type. Tests look up a MemberInfo or go through Reflection directly, then
 * compare the outcome with the real members of Sample. Single values travel as a Value, arrays are
 * reached by index, and records by address through the calls that end in In. A wrong type, a bad
 * index, an unknown name or a null object is answered with false, null or an empty Value.
 */
#include "platform/engine/Reflection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/SceneFixture.h"

namespace engine = platform::engine;

namespace {
// Reflection shows an enum as its number, so Single reads as 1 and writing 2 gives Auto.
enum class Mode { Off, Single, Auto };

struct Inner {
  float depth = 0.5f;
};
// Holds a plain field, an array and a nested record, so each way of reaching into a record has
// something to work on.
struct Record {
  int a = 0;
  std::vector<int> marks{7, 8};
  Inner inner;
};

// One member of every type and kind the bindings know.
class Sample final : public engine::Component {
 public:
  // The tests expect these starting values literally, such as 1 here and {1, 2, 3} in numbers;
  // change a default and its expectations together.
  int count = 1;
  float ratio = 0.5f;
  bool flag = false;
  std::string label = "start";
  Mode mode = Mode::Single;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Sample> peer;
  std::vector<int> numbers{1, 2, 3};
  // A std::vector<bool> packs its elements and cannot hand out a bool& to one, so element access
  // must work for this case as well as for numbers.
  std::vector<bool> switches{false, true};
  std::vector<engine::Ref<engine::GameObject>> panels;
  engine::Vector3 offset{1.0f, 2.0f, 3.0f};
  Record record;
  // Two elements, so that a write to the second can be checked to leave the first alone.
  std::vector<Record> records{Record{}, Record{}};
  engine::Vector2 size{4.0f, 5.0f};
  static inline thread_local engine::RunStatic<int> runs{4};
  static inline thread_local engine::RunStatic<engine::Ref<Sample>> m_Instance{};

  // This and the four members after it are not bound; they record what the handlers and the
  // operation did, and tests read them directly.
  int presses = 0;
  int added = 0;
  std::string said;
  float scaled = 0.0f;
  bool routineDone = false;

  void OnPress() { ++presses; }
  void OnAdd(int n) { added += n; }
  void OnSay(const std::string& text) { said = text; }
  void OnScale(float f) { scaled = f; }
  // The flag is set only after the wait, which separates a routine that was started from one that
  // has finished.
  engine::Routine later() {
    co_await engine::WaitForSeconds{1.0f};
    routineDone = true;
  }
};

// Calls into another object while it is being destroyed itself.
class LastWords final : public engine::Component {
 public:
  engine::Component* other = nullptr;           // raw, as a cache would hold it
  static inline thread_local int reached = -1;  // the object is gone when the test reads it
  // Leaves 1 if the call went through and 0 if it was refused; without another component to call,
  // reached keeps its earlier value.
  void OnDestroy() override {
    if (other) reached = engine::Reflection::Call(other, "OnPress") ? 1 : 0;
  }
};

// The strings are the lookup keys, independent of the C++ names. Static takes a function that
// returns the address, not the address itself, because the members are thread_local and the
// address has to be worked out on the thread that asks.
const bool sampleBound = engine::Bind<Sample>("ReflectionSample")
                             .Field("count", &Sample::count)
                             .Field("ratio", &Sample::ratio)
                             .Field("flag", &Sample::flag)
                             .Field("label", &Sample::label)
                             .Field("mode", &Sample::mode)
                             .Field("target", &Sample::target)
                             .Field("peer", &Sample::peer)
                             .Field("numbers", &Sample::numbers)
                             .Field("switches", &Sample::switches)
                             .Field("panels", &Sample::panels)
                             .Field("offset", &Sample::offset)
                             .Field("record", &Sample::record)
                             .Field("records", &Sample::records)
                             .Field("size", &Sample::size)
                             .Static("runs", [] { return &Sample::runs; })
                             .Static("m_Instance", [] { return &Sample::m_Instance; })
                             .Handler("OnPress", &Sample::OnPress)
                             .Handler("OnAdd", &Sample::OnAdd)
                             .Handler("OnSay", &Sample::OnSay)
                             .Handler("OnScale", &Sample::OnScale)
                             .Operation("later", &Sample::later);
// Records are not components, so they are registered with BindRecord, and their ClassInfo has its
// record flag set.
const bool innerBound = engine::BindRecord<Inner>("ReflectionInner").Field("depth", &Inner::depth);
const bool recordBound = engine::BindRecord<Record>("ReflectionRecord")
                             .Field("a", &Record::a)
                             .Field("marks", &Record::marks)
                             .Field("inner", &Record::inner);
const bool lastWordsBound = engine::Bind<LastWords>("ReflectionLastWords");

using Reflection = engine::Reflection;
using engine::Value;

// Each test gets a fresh object and Sample. The member order matters: object is initialized first,
// and sample is then added to it.
class ReflectionTest : public gz::test::SceneFixture {
 protected:
  engine::GameObject& object = Make("sample");
  Sample& sample = object.AddComponent<Sample>();

  // A missing name fails the test but does not stop it: the caller gets an empty MemberInfo
  // instead of a null dereference. That fallback is static because it is returned by reference.
  const engine::MemberInfo& Member(std::string_view name) {
    const engine::MemberInfo* m = Reflection::MemberOf(&sample, name);
    EXPECT_NE(m, nullptr) << name;
    static const engine::MemberInfo none;
    return m ? *m : none;
  }
};

// The type names follow a pattern: an array adds [] to its element's name, an enum counts as int,
// and a handler is listed under its argument's type, or void if it takes none.
TEST_F(ReflectionTest, EachMemberListsItsKindAndType) {
  struct Case {
    const char* name;
    engine::MemberKind kind;
    const char* type;
  };
  using K = engine::MemberKind;
  for (const Case& c :
       {Case{"count", K::Field, "int"}, Case{"ratio", K::Field, "float"}, Case{"flag", K::Field, "bool"},
        Case{"label", K::Field, "string"}, Case{"mode", K::Field, "int"}, Case{"target", K::Field, "ref"},
        Case{"numbers", K::Field, "int[]"}, Case{"switches", K::Field, "bool[]"},
        Case{"panels", K::Field, "ref[]"}, Case{"offset", K::Field, "Vector3"},
        Case{"record", K::Field, "record"}, Case{"size", K::Field, "Vector2"}, Case{"runs", K::Static, "int"},
        Case{"m_Instance", K::Static, "ref"}, Case{"OnPress", K::Handler, "void"},
        Case{"OnAdd", K::Handler, "int"}, Case{"OnSay", K::Handler, "string"},
        Case{"OnScale", K::Handler, "float"}, Case{"later", K::Operation, "void"}}) {
    const engine::MemberInfo& m = Member(c.name);
    EXPECT_EQ(m.kind, c.kind) << c.name;
    EXPECT_EQ(m.type, c.type) << c.name;
  }
  EXPECT_EQ(Reflection::ClassName(sample), "ReflectionSample");
  // The lookup by name and the lookup by C++ type must lead to the same ClassInfo, not to two
  // equal ones.
  EXPECT_EQ(Reflection::Find("ReflectionSample"), Reflection::Find(typeid(Sample)));
}

// Numbers widen but do not narrow: the int 2 is accepted for the float ratio and stored as 2.0,
// while 2.5f is refused for the int count.
TEST_F(ReflectionTest, PlainFieldsReadAndWriteThroughValues) {
  EXPECT_EQ(Reflection::Get(&sample, "count"), Value(1));
  EXPECT_EQ(Reflection::Get(&sample, "ratio"), Value(0.5f));
  EXPECT_EQ(Reflection::Get(&sample, "flag"), Value(false));
  EXPECT_EQ(Reflection::Get(&sample, "label"), Value(std::string("start")));
  EXPECT_EQ(Reflection::Get(&sample, "mode"), Value(1));

  EXPECT_TRUE(Reflection::Set(&sample, "count", 7));
  EXPECT_TRUE(Reflection::Set(&sample, "ratio", 2));  // a whole number is a float too
  EXPECT_TRUE(Reflection::Set(&sample, "flag", true));
  EXPECT_TRUE(Reflection::Set(&sample, "label", std::string("two words")));
  EXPECT_TRUE(Reflection::Set(&sample, "mode", 2));
  EXPECT_EQ(sample.count, 7);
  EXPECT_EQ(sample.ratio, 2.0f);
  EXPECT_TRUE(sample.flag);
  EXPECT_EQ(sample.label, "two words");
  EXPECT_EQ(sample.mode, Mode::Auto);

  // A value of another type is refused and leaves the field as it was.
  EXPECT_FALSE(Reflection::Set(&sample, "count", 2.5f));
  EXPECT_FALSE(Reflection::Set(&sample, "label", 3));
  EXPECT_FALSE(Reflection::Set(&sample, "ratio", std::string("x")));
  EXPECT_EQ(sample.count, 7);
  EXPECT_EQ(sample.label, "two words");
  EXPECT_EQ(sample.ratio, 2.0f);
}

// A ref field checks the real type of the object it is given. The GameObject fits target but not
// peer, which accepts only a Sample.
TEST_F(ReflectionTest, ReferencesTakeOnlyObjectsOfTheirType) {
  auto& other = Make("other");
  // An empty ref reads as an object value that holds null.
  EXPECT_EQ(Reflection::Get(&sample, "target"), Value(static_cast<engine::Object*>(nullptr)));
  EXPECT_TRUE(Reflection::Set(&sample, "target", static_cast<engine::Object*>(&other)));
  EXPECT_EQ(sample.target.Get(), &other);
  EXPECT_FALSE(Reflection::Set(&sample, "peer", static_cast<engine::Object*>(&other)));  // not a Sample
  EXPECT_TRUE(Reflection::Set(&sample, "peer", static_cast<engine::Object*>(&sample)));
  EXPECT_EQ(sample.peer.Get(), &sample);
  EXPECT_TRUE(Reflection::Set(&sample, "target", Value{}));  // nothing clears it
  EXPECT_EQ(sample.target.Get(), nullptr);

  const engine::MemberInfo& peer = Member("peer");
  // These calls treat a single ref as a list of one, so its only slot is 0; the same pair serves
  // ref arrays below.
  EXPECT_EQ(peer.refTargets(&sample), std::vector<engine::Object*>{&sample});
  peer.setRefTarget(&sample, 0, nullptr);
  EXPECT_EQ(sample.peer.Get(), nullptr);
}

TEST_F(ReflectionTest, ArraysAreReachedElementByElement) {
  const engine::MemberInfo& numbers = Member("numbers");
  EXPECT_EQ(numbers.size(&sample), 3u);
  EXPECT_EQ(numbers.getAt(&sample, 2), Value(3));
  EXPECT_EQ(numbers.getAt(&sample, 3), Value{});            // past the end reads as absent
  EXPECT_EQ(Reflection::Get(&sample, "numbers"), Value{});  // never as one value
  EXPECT_FALSE(Reflection::Set(&sample, "numbers", 1));
  EXPECT_TRUE(numbers.setAt(&sample, 1, 9));
  // A write by index neither grows the array nor converts the value: index 3 of three elements and
  // a string are both refused, so of these three writes only the 9 lands and {1, 2, 3} becomes {1,
  // 9, 3}.
  EXPECT_FALSE(numbers.setAt(&sample, 3, 9));
  EXPECT_FALSE(numbers.setAt(&sample, 0, std::string("x")));
  EXPECT_EQ(sample.numbers, (std::vector<int>{1, 9, 3}));

  const engine::MemberInfo& switches = Member("switches");
  EXPECT_EQ(switches.getAt(&sample, 1), Value(true));
  EXPECT_TRUE(switches.setAt(&sample, 0, true));
  EXPECT_EQ(sample.switches, (std::vector<bool>{true, true}));

  auto& a = Make("a");
  auto& b = Make("b");
  sample.panels = {&a, &b};
  const engine::MemberInfo& panels = Member("panels");
  EXPECT_EQ(panels.getAt(&sample, 1), Value(static_cast<engine::Object*>(&b)));
  EXPECT_EQ(panels.refTargets(&sample), (std::vector<engine::Object*>{&a, &b}));
  // Swaps {a, b} into {b, a} by two routes: setAt takes a Value and reports success, setRefTarget
  // takes the object pointer directly.
  EXPECT_TRUE(panels.setAt(&sample, 0, static_cast<engine::Object*>(&b)));
  panels.setRefTarget(&sample, 1, &a);
  EXPECT_EQ(sample.panels[0].Get(), &b);
  EXPECT_EQ(sample.panels[1].Get(), &a);
}

// Unlike an array, a vector crosses whole in one Value, and its number of components is part of
// its type.
TEST_F(ReflectionTest, VectorsReadAndWriteAsOneValueOfTheirOwnSize) {
  EXPECT_EQ(Reflection::Get(&sample, "offset"), Value(engine::Vector3(1.0f, 2.0f, 3.0f)));
  EXPECT_EQ(Reflection::Get(&sample, "size"), Value(engine::Vector2(4.0f, 5.0f)));
  EXPECT_TRUE(Reflection::Set(&sample, "offset", engine::Vector3(-1.0f, 0.0f, 9.0f)));
  EXPECT_EQ(sample.offset, engine::Vector3(-1.0f, 0.0f, 9.0f));
  // A vector of the other size, or a number, is not a vector of this one.
  EXPECT_FALSE(Reflection::Set(&sample, "size", engine::Vector3(1.0f)));
  EXPECT_FALSE(Reflection::Set(&sample, "offset", 1));
  EXPECT_EQ(sample.size, engine::Vector2(4.0f, 5.0f));
}

TEST_F(ReflectionTest, RecordsAreReachedMemberByMemberAtTheirAddress) {
  const engine::MemberInfo& record = Member("record");
  const engine::MemberInfo& records = Member("records");
  // A record has no Value form; like an array it reads as empty here and refuses a write. It has
  // to be reached through its address.
  EXPECT_EQ(Reflection::Get(&sample, "record"), Value{});
  EXPECT_FALSE(Reflection::Set(&sample, "record", 1));
  ASSERT_EQ(record.recordType, std::type_index(typeid(Record)));
  ASSERT_EQ(records.recordType, std::type_index(typeid(Record)));
  EXPECT_EQ(records.type, "record[]");
  // A member that is not a record carries void as its record type, which tells the two apart.
  EXPECT_EQ(Member("count").recordType, std::type_index(typeid(void)));

  const engine::ClassInfo* info = Reflection::Find("ReflectionRecord");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->record);
  EXPECT_FALSE(Reflection::Find("ReflectionSample")->record);
  const engine::MemberInfo* a = info->Find("a");
  const engine::MemberInfo* marks = info->Find("marks");
  const engine::MemberInfo* inner = info->Find("inner");
  // Stops the test here if a member is missing, since all three pointers are dereferenced below.
  ASSERT_TRUE(a && marks && inner);

  // Element 1 of the array, then a nested record inside it.
  void* second = records.recordAt(&sample, 1);
  // The address is that of the live element, not of a copy, so what is written through it lands in
  // sample. As with any pointer into a vector, it would dangle if records were reallocated.
  EXPECT_EQ(second, &sample.records[1]);
  EXPECT_EQ(records.recordAt(&sample, 2), nullptr);
  EXPECT_TRUE(a->setIn(second, 12));
  EXPECT_EQ(sample.records[1].a, 12);
  EXPECT_EQ(sample.records[0].a, 0);
  EXPECT_EQ(a->getIn(second), Value(12));
  // The record's array starts as {7, 8}: index 1 can be overwritten with 3, and index 2 is past
  // the end for writing and reading alike.
  EXPECT_EQ(marks->sizeIn(second), 2u);
  EXPECT_TRUE(marks->setAtIn(second, 1, 3));
  EXPECT_EQ(marks->getAtIn(second, 1), Value(3));
  EXPECT_FALSE(marks->setAtIn(second, 2, 3));
  EXPECT_EQ(marks->getAtIn(second, 2), Value{});
  // A single record is reached as element 0. recordAt starts from the component, while recordIn
  // starts from the address of the enclosing record, so the two chain to any depth.
  void* nested = inner->recordIn(record.recordAt(&sample, 0), 0);
  EXPECT_EQ(nested, &sample.record.inner);
  EXPECT_TRUE(Reflection::Find("ReflectionInner")->Find("depth")->setIn(nested, 2.5f));
  EXPECT_EQ(sample.record.inner.depth, 2.5f);
}

// The instance may be null because the binding itself supplies the address. The 5 written that way
// must show both in the class's own static and through Get on an instance.
TEST_F(ReflectionTest, StaticsNeedNoInstanceAndAreRunWide) {
  const engine::MemberInfo& runs = Member("runs");
  EXPECT_EQ(runs.get(nullptr), Value(4));
  EXPECT_TRUE(runs.set(nullptr, 5));
  EXPECT_EQ(*Sample::runs, 5);
  EXPECT_EQ(Reflection::Get(&sample, "runs"), Value(5));

  const engine::MemberInfo& instance = Member("m_Instance");
  EXPECT_TRUE(instance.set(nullptr, static_cast<engine::Object*>(&sample)));
  EXPECT_EQ(instance.get(nullptr), Value(static_cast<engine::Object*>(&sample)));
}

// The MemberInfo is looked up before either engine exists and used under both, so it does not
// belong to a run; the value does, going from 11 back to 4.
TEST(ReflectionStatics, ANewRunStartsFromTheDeclaredValue) {
  const engine::MemberInfo* runs = Reflection::Find("ReflectionSample")->Find("runs");
  ASSERT_NE(runs, nullptr);
  {
    engine::Engine first;
    runs->set(nullptr, 11);
    EXPECT_EQ(runs->get(nullptr), Value(11));
  }
  engine::Engine second;
  EXPECT_EQ(runs->get(nullptr), Value(4));
}

// Dropped or absent arguments still count as a successful call. OnPress runs twice, so presses is
// 2; OnAdd gets 3 and then 0, so added stays 3.
TEST_F(ReflectionTest, HandlersRunWithAndWithoutAnArgument) {
  EXPECT_TRUE(Reflection::Call(&sample, "OnPress"));
  EXPECT_TRUE(Reflection::Call(&sample, "OnPress", 5));  // an argument a handler does not take is dropped
  EXPECT_EQ(sample.presses, 2);
  EXPECT_TRUE(Reflection::Call(&sample, "OnAdd", 3));
  EXPECT_TRUE(Reflection::Call(&sample, "OnAdd"));  // none: the type's zero
  EXPECT_EQ(sample.added, 3);
  EXPECT_TRUE(Reflection::Call(&sample, "OnSay", std::string("Spin")));
  EXPECT_EQ(sample.said, "Spin");
  // An int is accepted for a float argument, as it is for a float field.
  EXPECT_TRUE(Reflection::Call(&sample, "OnScale", 2));
  EXPECT_EQ(sample.scaled, 2.0f);
  EXPECT_FALSE(Reflection::Call(&sample, "count"));  // a field is not called
}

TEST_F(ReflectionTest, AnOperationThatReturnsARoutineStartsItOnTheComponent) {
  // True means that the routine was started, not that it has finished: its one-second wait is
  // still open after 0.9 s and over after 1.1 s.
  ASSERT_TRUE(Reflection::Call(&sample, "later"));
  Seconds(0.9f);
  EXPECT_FALSE(sample.routineDone);
  Seconds(0.2f);
  EXPECT_TRUE(sample.routineDone);
}

TEST_F(ReflectionTest, MissingClassesAndMembersReadAsAbsentAndDoNothing) {
  EXPECT_EQ(Reflection::Find("NoSuchClass"), nullptr);
  EXPECT_EQ(Reflection::MemberOf(&sample, "nope"), nullptr);
  EXPECT_FALSE(Reflection::Call(&sample, "nope"));
  EXPECT_EQ(Reflection::Get(&sample, "nope"), Value{});
  EXPECT_FALSE(Reflection::Set(&sample, "nope", 1));
  // A null object is answered in the same way as an unknown name, so the result of a failed lookup
  // can be passed straight on.
  EXPECT_FALSE(Reflection::Call(nullptr, "OnPress"));
  EXPECT_EQ(Reflection::Get(nullptr, "count"), Value{});
  EXPECT_FALSE(Reflection::Set(nullptr, "count", 1));

  // A class bound without members has none, even names another class binds.
  auto& plain = object.AddComponent<LastWords>();
  EXPECT_EQ(Reflection::MemberOf(&plain, "count"), nullptr);
  // The class is given by its bound name, and the result is the component already on the object,
  // not a new one.
  EXPECT_EQ(Reflection::FindComponent(&object, "ReflectionSample"), &sample);
  EXPECT_EQ(Reflection::FindComponent(&object, "NoSuchClass"), nullptr);
  EXPECT_EQ(Reflection::FindComponent(nullptr, "ReflectionSample"), nullptr);
}

TEST_F(ReflectionTest, ADestroyedTargetIsNeverReached) {
  // Taken before the destroy, because the fixture's sample reference dangles once the frame has
  // passed.
  engine::Ref<Sample> ref(&sample);
  engine::Destroy(sample);
  Frames(1);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(Reflection::Call(ref.Get(), "OnPress"));
  // The object itself was not destroyed, so it can still be searched; only the component is gone.
  EXPECT_EQ(Reflection::FindComponent(&object, "ReflectionSample"), nullptr);
}

// Two objects destroyed in one frame: the second's OnDestroy still holds the first's component,
// already destroyed but not yet gone.
TEST_F(ReflectionTest, ACallIntoAComponentDestroyedThisFrameDoesNothing) {
  auto& other = Make("other");
  auto& words = other.AddComponent<LastWords>();
  words.other = &sample;
  // The static outlives each test, so it is reset here; otherwise a 0 left by an earlier run could
  // pass for this one's.
  LastWords::reached = -1;
  // The order sets up the case: the sample's object is destroyed first, so its component is
  // already destroyed when LastWords makes its call.
  engine::Destroy(object);
  engine::Destroy(other);
  Frames(1);
  // A 0 proves two things: OnDestroy did run, since the -1 is gone, and its call was refused.
  EXPECT_EQ(LastWords::reached, 0);
}

}  // namespace
