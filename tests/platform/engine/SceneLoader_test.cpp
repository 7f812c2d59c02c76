/*
 * Checks that JSON scene text becomes the right objects and components, that faulty text is
 * refused before anything is built, and that exporting a built scene gives a document that loads
 * back the same. Text goes through Parse, or an already parsed document through Check, and only
 * after one of these succeeds does Build run, inside a BuildScope for the engine that receives the
 * objects. LoadProbe carries the field kinds under test and the ProbePair factory produces entries
 * made of it. Probes write to one process-wide update log, so a test clears the log before the
 * frame it measures.
 */
#include "platform/engine/SceneLoader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/SceneExporter.h"
#include "platform/engine/SceneFactory.h"
#include "platform/media/Assets.h"
#include "platform/ui/Widgets.h"
#include "support/SceneFixture.h"

namespace engine = platform::engine;
namespace ui = platform::ui;

namespace {
// One list serves every probe in the process, whichever engine or test made it, and nothing
// empties it between tests. A test that reads it must clear it just before running its frames.
std::vector<std::string>& UpdateOrder() {
  static std::vector<std::string> order;
  return order;
}

// A component with a field of each kind a scene file sets, noting the order its updates run in.
class LoadProbe final : public engine::Component {
 public:
  // These starting values are what a probe keeps when the scene text leaves a field out, so
  // expected results that differ from them show that the loader wrote the field.
  int count = 1;
  float ratio = 0.5f;
  std::string label;
  engine::Vector3 offset{0.0f};
  engine::Color tint{};
  engine::Ref<engine::GameObject> target;
  engine::Ref<ui::Text> caption;
  engine::Ref<engine::Transform> anchor;
  engine::Ref<platform::media::AudioClip> clip;
  std::vector<engine::Ref<engine::GameObject>> panels;
  std::vector<int> numbers;
  std::array<float, 2> pair{};
  // The label is read when the update runs, so the log shows the loaded value. Tests that check
  // order give their probes distinct labels.
  void Update() override { UpdateOrder().push_back(label); }
  void OnPress() {}
};
// The initialiser is wanted for its side effect: it registers the class during static
// initialisation, so the names are known before a test loads text. The strings are the keys used
// in the JSON and in the expected fault lines, so renaming one here means changing both.
const bool bound = engine::Bind<LoadProbe>("LoadProbe")
                       .Field("count", &LoadProbe::count)
                       .Field("ratio", &LoadProbe::ratio)
                       .Field("label", &LoadProbe::label)
                       .Field("offset", &LoadProbe::offset)
                       .Field("tint", &LoadProbe::tint)
                       .Field("target", &LoadProbe::target)
                       .Field("caption", &LoadProbe::caption)
                       .Field("anchor", &LoadProbe::anchor)
                       .Field("clip", &LoadProbe::clip)
                       .Field("panels", &LoadProbe::panels)
                       .Field("numbers", &LoadProbe::numbers)
                       .Field("pair", &LoadProbe::pair)
                       .Handler("OnPress", &LoadProbe::OnPress);

// A factory for the tests: a probe labelled by its parameter, with a part pointing back at it.
const engine::SceneFactoryRegistration probePair{
    {"ProbePair",
     [](const nlohmann::ordered_json& params, nlohmann::ordered_json& entry, std::string& why) {
       // The comma expression stores the reason in why and then yields false, so the lambda
       // refuses at the first key other than label. With {"colour": 1} the reason is: no parameter
       // "colour".
       for (const auto& [key, v] : params.items())
         if (key != "label") return why = "no parameter \"" + key + "\"", false;
       // The entry has no name of its own, so the scene entry using the factory must give one. The
       // part's target ".." is read from the part and so leads to the object made here, whatever
       // it ends up being called. The extra braces around the part make children an array holding
       // one object.
       entry = {
           {"components", {{"LoadProbe", {{"label", params.value("label", "")}}}}},
           {"children",
            {{{"name", "Part"}, {"components", {{"LoadProbe", {{"label", "part"}, {"target", ".."}}}}}}}}};
       return true;
     },
     [](const nlohmann::ordered_json& entry, nlohmann::ordered_json& params) {
       // This is the reverse direction, from an entry to the parameters that would make it; false
       // means the entry does not have this factory's shape. The contains calls must come first,
       // because operator[] on a const json object needs the key to exist.
       const auto* probe = entry.contains("components") ? &entry["components"] : nullptr;
       if (!probe || !probe->contains("LoadProbe") || !entry.contains("children")) return false;
       // Only the label varies between two results of this factory, so it is the only parameter to
       // recover. A probe without one gives "", the same default the making side uses.
       params = {{"label", (*probe)["LoadProbe"].value("label", "")}};
       return true;
     }}};

class SceneLoaderTest : public gz::test::SceneFixture {
 protected:
  // Builds the text as a scene load does; the loader's faults, or none.
  std::vector<std::string> Load(const std::string& text) {
    // Parse reports faults and Build makes the objects, so returning early on a failed Parse is
    // what leaves the engine untouched. Errors come back by value because the loader ends with
    // this call.
    engine::SceneLoader loader;
    if (!loader.Parse(text, "t.json")) return loader.Errors();
    // The scope has to be open while Build runs, since it selects the engine that receives the
    // objects. The fixture's member engine and the namespace alias engine can share a name because
    // a name before :: is looked up only among namespaces, classes and the like.
    engine::Engine::BuildScope scope(engine);
    loader.Build();
    return {};
  }
  // Searches the current engine from front to back and returns the first match, or null. Where
  // names repeat, as with the two Items below, later ones are reached through their parent
  // instead. The engine keeps ownership of the object.
  static engine::GameObject* Named(std::string_view name) {
    for (const auto& g : engine::Engine::Current().Objects())
      if (g->name == name) return g.get();
    return nullptr;
  }
};

// One scene covers the main features together: nesting, repeated names, a list of components of
// one class, each reference form, a template built on another template, and an entry that extends
// an earlier object.
TEST_F(SceneLoaderTest, BuildsTheTreeWithFieldsReferencesAndTemplates) {
  const std::string text = R"(// a comment is allowed
  {
    "templates": {
      "Pickup": {"name": "Pickup", "tag": "Pick", "components": {"LoadProbe": {"count": 5, "label": "t"}}},
      "Crate": {"template": "Pickup", "layer": 3}
    },
    "objects": [
      {"name": "Root", "transform": {"localPosition": [1, 2.5, 3]}, "children": [
        {"name": "Item", "components": {"RectTransform": {"sizeDelta": [10, 20]}, "Text": [{"text": "a"}, {"text": "b"}]}},
        {"name": "Item", "active": false}
      ]},
      {"name": "Probe", "components": {"LoadProbe": {
        "label": "p", "ratio": 2, "offset": [0.5, 0, -1], "tint": [1, 0, 0, 0.5],
        "target": "Root/Item[1]", "caption": "Root/Item:Text[1]", "anchor": "Root",
        "clip": {"AudioClip": "clickSound"}, "panels": ["Root", null, "Root/Item"], "numbers": [7, 8],
        "pair": [1, 2]}}},
      {"template": "Crate", "name": "Crate1", "components": {"LoadProbe": {"count": 6}}},
      {"extend": "Root", "components": {"LoadProbe": {"label": "late"}}}
    ]
  })";
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
  // fault lines themselves.
  ASSERT_EQ(Load(text), std::vector<std::string>{});
  engine::GameObject* root = Named("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->transform().localPosition, engine::Vector3(1.0f, 2.5f, 3.0f));
  ASSERT_EQ(root->transform().childCount(), 2);
  // Both children are called Item, so position tells them apart. Indexes in paths count from zero,
  // which makes this one Root/Item[1].
  engine::GameObject& second = root->transform().GetChild(1)->gameObject();
  EXPECT_FALSE(second.activeSelf());
  auto texts = root->transform().GetChild(0)->gameObject().GetComponents<ui::Text>();
  ASSERT_EQ(texts.size(), 2u);

  auto* probe = Named("Probe")->GetComponent<LoadProbe>();
  ASSERT_NE(probe, nullptr);
  // The text holds the whole number 2, which a float field accepts. The opposite does not hold: an
  // int field refuses 1.5, as the fault cases below show.
  EXPECT_FLOAT_EQ(probe->ratio, 2.0f);
  EXPECT_EQ(probe->offset, engine::Vector3(0.5f, 0.0f, -1.0f));
  EXPECT_EQ(probe->tint, (engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
  EXPECT_EQ(probe->target.Get(), &second);
  // In Root/Item:Text[1] the path picks the first Item, as it has no index, and the part after the
  // colon picks the second of its two Text components, the one reading "b".
  EXPECT_EQ(probe->caption.Get(), texts[1]);
  EXPECT_EQ(probe->anchor.Get(), &root->transform());
  ASSERT_NE(probe->clip.Get(), nullptr);
  EXPECT_EQ(probe->clip->name, "clickSound");
  // The null in the middle of the list keeps its place as an empty reference. Dropping it would
  // shift Root/Item from index 2 to index 1.
  ASSERT_EQ(probe->panels.size(), 3u);
  EXPECT_EQ(probe->panels[0].Get(), root);
  EXPECT_EQ(probe->panels[1].Get(), nullptr);
  EXPECT_EQ(probe->numbers, (std::vector<int>{7, 8}));
  EXPECT_EQ(probe->pair[1], 2.0f);

  engine::GameObject* crate = Named("Crate1");
  ASSERT_NE(crate, nullptr);
  // The tag comes from Pickup through Crate, while the layer is Crate's own, so this entry
  // receives values from both levels of the chain.
  EXPECT_EQ(crate->tag, "Pick");
  EXPECT_EQ(crate->layer, 3);
  // Components merge field by field. The entry's count 6 replaces the template's 5, and the label
  // it does not mention stays "t".
  EXPECT_EQ(crate->GetComponent<LoadProbe>()->count, 6);
  EXPECT_EQ(crate->GetComponent<LoadProbe>()->label, "t");

  // Updates run in the file's order: the extending entry's component comes last.
  UpdateOrder().clear();
  Frames(1);
  // Root is the first object made, yet its probe updates last, because the extending entry added
  // it after the others. The order follows when components were added, not when their objects
  // were.
  EXPECT_EQ(UpdateOrder(), (std::vector<std::string>{"p", "t", "late"}));
}

// Only the first fault of each file is compared. Its form is the name given to Parse, then the
// JSON pointer of the offending value, then the message, so a change to any of the three shows up
// here.
TEST_F(SceneLoaderTest, RefusesAFaultyFileWithOneLinePerFaultAndBuildsNothing) {
  struct Case {
    const char* objects;
    const char* line;
  };
  // Neighbouring cases separate faults that are easily confused. Caption "A" finds an object where
  // a Text is needed, while "A:Text" names the right kind on an object that has none. Likewise
  // "../.." climbs past a root, "./B" finds nothing below the object, and ".B" is not a path at
  // all.
  const Case cases[] = {
      {R"([{"name": "A", "components": {"NoSuchClass": {}}}])",
       "t.json: /objects/0/components/NoSuchClass: no bound class \"NoSuchClass\""},
      {R"([{"name": "A", "components": {"LoadProbe": {"nope": 1}}}])",
       "t.json: /objects/0/components/LoadProbe/nope: LoadProbe has no field \"nope\""},
      {R"([{"name": "A", "components": {"LoadProbe": {"count": "x"}}}])",
       "t.json: /objects/0/components/LoadProbe/count: an int is wanted"},
      {R"([{"name": "A", "components": {"LoadProbe": {"count": 1.5}}}])",
       "t.json: /objects/0/components/LoadProbe/count: an int is wanted"},
      {R"([{"name": "A", "components": {"LoadProbe": {"offset": [1, 2]}}}])",
       "t.json: /objects/0/components/LoadProbe/offset: a list of 3 numbers is wanted"},
      {R"([{"name": "A", "components": {"LoadProbe": {"target": "B"}}}])",
       "t.json: /objects/0/components/LoadProbe/target: \"B\" is no object of the scene (made before this "
       "entry)"},
      {R"([{"name": "A", "components": {"LoadProbe": {"caption": "A"}}}])",
       "t.json: /objects/0/components/LoadProbe/caption: \"A\" is not of the kind this field points at"},
      {R"([{"name": "A", "components": {"LoadProbe": {"caption": "A:Text"}}}])",
       "t.json: /objects/0/components/LoadProbe/caption: \"A:Text\" has no such component"},
      {R"([{"name": "A", "components": {"LoadProbe": {"pair": [1]}}}])",
       "t.json: /objects/0/components/LoadProbe/pair: a list of exactly 2 is wanted"},
      {R"([{"name": "A", "components": {"LoadProbe": {}, "RectTransform": {}, "Button": {"target": "A:LoadProbe", "handler": "OnFoo"}}}])",
       "t.json: /objects/0/components/Button/handler: LoadProbe has no handler \"OnFoo\""},
      {R"([{"name": "A", "components": {"RectTransform": {}, "Button": {"handler": "OnPress"}}}])",
       "t.json: /objects/0/components/Button/handler: handler \"OnPress\" has no component to call it on "
       "(set target)"},
      {R"([{"name": "A", "components": {"Text": {}}}])",
       "t.json: /objects/0/components/Text: Text belongs on a user-interface object: add a RectTransform "
       "before it"},
      {R"([{"name": "A", "components": {"Transform": {}}}])",
       "t.json: /objects/0/components/Transform: Transform is the object's own: set it in the object's "
       "entry"},
      {R"([{"name": "A", "colour": 1}])", "t.json: /objects/0/colour: unknown key \"colour\" of an object"},
      {R"([{"template": "Loop"}])",
       "t.json: /templates/Loop/template: templates nest too deep (a template that uses itself?)"},
      {R"([{"extend": "Nobody", "components": {}}])",
       "t.json: /objects/0/extend: \"Nobody\" is no object of the scene (made before this entry)"},
      {R"([{"name": "a/b"}])", "t.json: /objects/0/name: an object name may not hold / : [ or ]"},
      {R"([{"name": "A", "components": {"LoadProbe": {"target": "../.."}}}])",
       "t.json: /objects/0/components/LoadProbe/target: \"../..\" goes above a root"},
      {R"([{"name": "A", "components": {"LoadProbe": {"target": "./B"}}}])",
       "t.json: /objects/0/components/LoadProbe/target: \"./B\" is no object below the field's object"},
      {R"([{"name": "A", "components": {"LoadProbe": {"target": ".B"}}}])",
       "t.json: /objects/0/components/LoadProbe/target: a malformed path \".B\""},
      {R"([{"factory": "Nope"}])", "t.json: /objects/0/factory: no factory \"Nope\""},
      {R"([{"factory": "ProbePair", "name": "A", "colour": 1}])",
       "t.json: /objects/0: ProbePair: no parameter \"colour\""},
      {R"([{"factory": "ProbePair", "label": "x"}])",
       "t.json: /objects/0/name: every object has a name (a string)"},
      {R"([{"name": "A"}, {"extend": "A", "name": "B"}])",
       "t.json: /objects/1/name: an extending entry adds components and children only"},
  };
  for (const Case& c : cases) {
    // The self-using template Loop is put into every case's file, but it is the first fault
    // reported only for the entry that uses it.
    const std::string text =
        std::string(R"({"templates": {"Loop": {"template": "Loop"}}, "objects": )") + c.objects + "}";
    // The same engine serves all the cases, so the count is taken afresh for each one rather than
    // compared with zero.
    const auto before = engine.Objects().size();
    const auto errors = Load(text);
    // This must stop the test when the list is empty, because calling front() on an empty vector
    // is undefined.
    ASSERT_FALSE(errors.empty()) << c.objects;
    EXPECT_EQ(errors.front(), c.line) << c.objects;
    EXPECT_EQ(engine.Objects().size(), before) << "a refused scene builds nothing: " << c.objects;
  }
  // The text is 13 characters long, so byte 14 is the position just past its end, where the parser
  // still wanted more.
  EXPECT_EQ(Load("{\"objects\": [").front(), "t.json: /: not valid JSON (byte 14)");
  // An empty array is valid JSON, so this fault comes from the shape of the document and not from
  // the parser.
  EXPECT_EQ(Load("[]").front(), "t.json: /: a scene file is one JSON object");
  // Found by the fuzzer: a number past a double's range threw out of the parser.
  EXPECT_EQ(Load("1" + std::string(400, '1')).front(), "t.json: /: not valid JSON (a number out of range)");
}

// What the builders make, exported, loads back into a scene that exports to the same text.
TEST_F(SceneLoaderTest, ExportOfALoadedSceneIsTheFileAgain) {
  const std::string text = R"({"objects": [
    {"name": "Canvas", "components": {"RectTransform": {"anchorMax": [1, 1]}}, "children": [
      {"name": "Play", "components": {"RectTransform": {}, "Image": {"color": [0.1, 0.2, 0.3, 1]},
                                       "Button": {"target": "Probe:LoadProbe", "handler": "OnPress", "argument": 2}}}]},
    {"name": "Probe", "components": {"LoadProbe": {"label": "p", "caption": null, "panels": ["Canvas/Play"]}}},
    {"extend": "Canvas/Play", "components": {"Text": {"text": "PLAY"}}},
    {"name": "Late", "parent": "Canvas", "layer": 5}
  ]})";
  // The button points forward at the probe: the loader sets references once every object exists.
  engine::SceneLoader loader;
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // the empty list of a successful parse.
  ASSERT_TRUE(loader.Parse(text, "t.json")) << loader.Errors().front();
  nlohmann::ordered_json first, second;
  std::vector<std::string> errors, skipped;
  {
    // The braces end this scope before the second engine opens its own. The export runs while the
    // scope is still open.
    engine::Engine::BuildScope scope(engine);
    loader.Build();
    ASSERT_TRUE(engine::SceneExporter::Export(engine, first, errors, skipped)) << errors.front();
  }
  // Reading through a const reference keeps a lookup from changing the document. On a non-const
  // object operator[] would add a missing key, and first is still to be loaded and compared below.
  const nlohmann::ordered_json& doc = first;
  // Four entries went in and four must come out. The extending entry and the one with a parent are
  // not folded into Canvas, which would lose the order things were made in.
  EXPECT_EQ(doc.at("objects").size(), 4u) << engine::SceneExporter::Text(doc, "x");
  EXPECT_EQ(doc.at("objects").at(2).value("extend", ""), "Canvas/Play");
  EXPECT_EQ(doc.at("objects").at(3).value("parent", ""), "Canvas");
  const auto& play = doc.at("objects").at(0).at("children").at(0).at("components");
  EXPECT_EQ(play.at("Button").at("argument"), 2);
  // The comparison is with the double 0.1. A float 0.1 merely widened to double would be about
  // 0.10000000149 and fail, so the export has to write the short decimal.
  EXPECT_EQ(play.at("Image").at("color").at(0), 0.1);

  engine::Engine again;
  engine::SceneLoader reloaded;
  // Check takes the exported document directly, without going through text, and like Parse it must
  // succeed before Build is called.
  ASSERT_TRUE(reloaded.Check(first, "t.json")) << reloaded.Errors().front();
  {
    engine::Engine::BuildScope scope(again);
    reloaded.Build();
    ASSERT_TRUE(engine::SceneExporter::Export(again, second, errors, skipped));
  }
  // Both calls get the same second argument, so a difference can come only from the two documents.
  EXPECT_EQ(engine::SceneExporter::Text(first, "x"), engine::SceneExporter::Text(second, "x"));
}
// A template's expansion and a factory's entry are made once and shared: each instance still gets
// only its own keys over them, and a chain of templates too deep from one entry stays refused there
// even after a shorter part of it was used.
TEST_F(SceneLoaderTest, SharedExpansionsKeepEachInstanceItsOwn) {
  const std::string text = R"({
    "templates": {"Crate": {"name": "Crate", "components": {"LoadProbe": {"count": 5, "label": "t"}}}},
    "objects": [
      {"template": "Crate", "name": "A", "components": {"LoadProbe": {"count": 6}}},
      {"template": "Crate"},
      {"template": "Crate", "name": "B", "components": {"LoadProbe": {"label": null}}},
      {"factory": "ProbePair", "label": "x", "name": "P1", "transform": {"localPosition": [1, 0, 0]}},
      {"factory": "ProbePair", "label": "x", "name": "P2"},
      {"factory": "ProbePair", "label": "y", "name": "P3"}
    ]})";
  ASSERT_EQ(Load(text), std::vector<std::string>{});
  EXPECT_EQ(Named("A")->GetComponent<LoadProbe>()->count, 6);
  // This entry adds nothing of its own, not even a name, and follows one that set count to 6.
  // Seeing 5 proves that the earlier entry's keys were not written into the shared expansion.
  EXPECT_EQ(Named("Crate")->GetComponent<LoadProbe>()->count, 5);
  EXPECT_EQ(Named("Crate")->GetComponent<LoadProbe>()->label, "t");
  EXPECT_EQ(Named("B")->GetComponent<LoadProbe>()->count, 5);
  // A null over the template's "t" leaves the label empty, while count, which the entry does not
  // mention, still comes through as 5.
  EXPECT_EQ(Named("B")->GetComponent<LoadProbe>()->label, "");
  EXPECT_EQ(Named("P1")->transform().localPosition, engine::Vector3(1.0f, 0.0f, 0.0f));
  // P1 and P2 ask the factory for the same label, so they may share one result. P1's position must
  // not leak into it, or P2 would stand at x = 1 as well.
  EXPECT_EQ(Named("P2")->transform().localPosition, engine::Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(Named("P2")->GetComponent<LoadProbe>()->label, "x");
  EXPECT_EQ(Named("P3")->GetComponent<LoadProbe>()->label, "y");

  // T0 … T64: 65 templates in a chain, one more than an entry may nest; T1's chain alone fits.
  std::string templates;
  // The loop makes T0 to T63, each naming the next, and the line after it closes the chain with
  // T64, which uses no template.
  for (int i = 0; i < 64; ++i)
    templates += "\"T" + std::to_string(i) + "\": {\"template\": \"T" + std::to_string(i + 1) + "\"}, ";
  templates += "\"T64\": {\"name\": \"Deep\"}";
  const std::string deep =
      "{\"templates\": {" + templates + "}, \"objects\": [{\"template\": \"T1\"}, {\"template\": \"T0\"}]}";
  // T1 is used first, so its chain of 64 may already be expanded when T0 is reached. The depth
  // must still be counted from the entry: T0 to T63 make 64, and T63's request for T64 would be
  // the 65th, which is why the fault is placed at T63.
  const auto errors = Load(deep);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(),
            "t.json: /templates/T63/template: templates nest too deep (a template that uses itself?)");
}

// A factory's entry is what it makes with the entry's own keys over it; references from "." read
// from the object holding the field; an extending entry's children are made after its components.
TEST_F(SceneLoaderTest, FactoriesRelativeReferencesAndLateChildren) {
  const std::string text = R"({"objects": [
    {"factory": "ProbePair", "label": "one", "name": "P1", "transform": {"localPosition": [1, 0, 0]}},
    {"name": "Box", "children": [{"name": "Sib"},
      {"name": "Q", "components": {"LoadProbe": {"label": "q", "target": "./Below/Deep", "panels": [".", "..", "../Sib"]}},
       "children": [{"name": "Below", "children": [{"name": "Deep"}]}]}]},
    {"extend": "P1", "components": {"LoadProbe": {"label": "late"}}, "children": [{"name": "Late"}]}
  ]})";
  ASSERT_EQ(Load(text), std::vector<std::string>{});
  engine::GameObject* p1 = Named("P1");
  ASSERT_NE(p1, nullptr);
  EXPECT_EQ(p1->transform().localPosition, engine::Vector3(1.0f, 0.0f, 0.0f));
  // P1 holds two probes by now. GetComponent gives the earlier one, made by the factory, and not
  // the one labelled "late".
  EXPECT_EQ(p1->GetComponent<LoadProbe>()->label, "one");
  engine::GameObject* part = Named("Part");
  ASSERT_NE(part, nullptr);
  // The factory wrote this target as "..", so it follows the object to the name the entry gave it.
  EXPECT_EQ(part->GetComponent<LoadProbe>()->target.Get(), p1);

  auto* q = Named("Q")->GetComponent<LoadProbe>();
  // Deep belongs to a child listed after Q's own components. The path resolves because references
  // are set once every object exists.
  EXPECT_EQ(q->target.Get(), Named("Deep"));
  ASSERT_EQ(q->panels.size(), 3u);
  EXPECT_EQ(q->panels[0].Get(), Named("Q"));
  EXPECT_EQ(q->panels[1].Get(), Named("Box"));
  EXPECT_EQ(q->panels[2].Get(), Named("Sib"));

  engine::GameObject* late = Named("Late");
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(&late->transform().parent()->gameObject(), p1);
  // Late hangs under P1, the first object of the file, but is last in the engine's list. That list
  // keeps the order of making and not the order of the tree.
  EXPECT_EQ(engine.Objects().back().get(), late);
  UpdateOrder().clear();
  Frames(1);
  EXPECT_EQ(UpdateOrder(), (std::vector<std::string>{"one", "part", "q", "late"}));
}

// The exporter writes what a factory makes as the factory's entry, and entries of one shape once as
// a template with each entry's own values; the file loads back into the same scene.
TEST_F(SceneLoaderTest, ExportWritesFactoriesAndTemplates) {
  std::string objects;
  for (int i = 1; i <= 4; ++i)
    objects += R"({"name": "Crate)" + std::to_string(i) +
               R"(", "tag": "Loot", "layer": 4, "transform": {"localPosition": [)" + std::to_string(i) +
               R"(, 0, 0]}, "components": {"LoadProbe": {"count": 9, "label": "crate", "ratio": 0.25,
               "numbers": [1, 2, 3, 4, 5, 6, 7, 8], "tint": [0.1, 0.2, 0.3, 1]}, "RectTransform": {"sizeDelta": [40, 40]}}},)";
  const std::string text = R"({"objects": [)" + objects + R"(
    {"name": "P1", "components": {"LoadProbe": {"label": "one"}},
     "children": [{"name": "Part", "components": {"LoadProbe": {"label": "part", "target": "P1"}}}]}
  ]})";
  // P1 is written out by hand here, with no mention of a factory. The exporter has to recognise
  // the shape, although the part's target reads "P1" where the factory writes "..".
  engine::SceneLoader loader;
  ASSERT_TRUE(loader.Parse(text, "t.json")) << loader.Errors().front();
  nlohmann::ordered_json first, second;
  std::vector<std::string> errors, skipped;
  {
    engine::Engine::BuildScope scope(engine);
    loader.Build();
    ASSERT_TRUE(engine::SceneExporter::Export(engine, first, errors, skipped)) << errors.front();
  }
  // The text is taken before the lookups below, because operator[] on a non-const document adds a
  // key that is missing.
  const std::string written = engine::SceneExporter::Text(first, "x");
  ASSERT_TRUE(first.contains("templates")) << written;
  ASSERT_TRUE(first["templates"].contains("Crate")) << written;
  EXPECT_EQ(first["templates"]["Crate"]["components"]["LoadProbe"]["count"], 9) << written;
  EXPECT_EQ(first["objects"][0]["template"], "Crate") << written;
  EXPECT_EQ(first["objects"][0]["name"], "Crate1") << written;
  // All four crates share the tag, so it belongs in the template alone. Repeating it in an entry
  // would load the same but defeat the sharing.
  EXPECT_FALSE(first["objects"][0].contains("tag")) << written;
  // Index 4 is the entry after the four crates. Whole-entry equality shows that no components or
  // children were left beside the factory's parameters. An ordered_json object compares its keys
  // in order, so factory, label and name must come in this sequence.
  EXPECT_EQ(first["objects"][4],
            (nlohmann::ordered_json{{"factory", "ProbePair"}, {"label", "one"}, {"name", "P1"}}))
      << written;

  engine::Engine again;
  engine::SceneLoader reloaded;
  ASSERT_TRUE(reloaded.Check(first, "t.json")) << reloaded.Errors().front();
  std::vector<std::string> names;
  {
    engine::Engine::BuildScope scope(again);
    reloaded.Build();
    ASSERT_TRUE(engine::SceneExporter::Export(again, second, errors, skipped));
    for (const auto& g : again.Objects()) names.push_back(g->name);
  }
  // Part appears although no entry in the exported file needs to spell it out: loading the
  // factory's entry makes it again, right after P1.
  EXPECT_EQ(names, (std::vector<std::string>{"Crate1", "Crate2", "Crate3", "Crate4", "P1", "Part"}));
  EXPECT_EQ(written, engine::SceneExporter::Text(second, "x"));
}
// A move under the parent an object has already puts it last among its siblings (a builder putting
// an overlay back on top); the export writes such moves where the children's order is not the
// order they were made in.
TEST_F(SceneLoaderTest, AMoveUnderTheSameParentPutsTheObjectLastAndIsWrittenBack) {
  const std::string text = R"({"objects": [
    {"name": "Hud", "children": [{"name": "Overlay"}, {"name": "Play"}, {"name": "Stick"}]},
    {"move": "Hud/Overlay", "parent": "Hud"}
  ]})";
  engine::SceneLoader loader;
  ASSERT_TRUE(loader.Parse(text, "t.json")) << loader.Errors().front();
  nlohmann::ordered_json written;
  std::vector<std::string> errors, skipped;
  {
    engine::Engine::BuildScope scope(engine);
    loader.Build();
    ASSERT_TRUE(engine::SceneExporter::Export(engine, written, errors, skipped)) << errors.front();
  }
  const engine::Transform& hud = Named("Hud")->transform();
  ASSERT_EQ(hud.childCount(), 3);
  // Play has moved up to index 0 and Stick sits between it and Overlay, so the move shifted one
  // child and kept the order of the rest.
  EXPECT_EQ(hud.GetChild(0)->gameObject().name, "Play");
  EXPECT_EQ(hud.GetChild(2)->gameObject().name, "Overlay");
  ASSERT_EQ(written.at("objects").size(), 2u) << engine::SceneExporter::Text(written, "x");
  // The move names the parent the object already has. Only the change in sibling order makes this
  // second entry necessary.
  EXPECT_EQ(written["objects"][1], (nlohmann::ordered_json{{"move", "Hud/Overlay"}, {"parent", "Hud"}}));
}
}  // namespace
