// Each scene written as its file loads back into a scene that writes the same file: what the
// bindings see of the builders' scene survives the file whole (objects, order, fields, references).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneExporter.h"
#include "platform/engine/SceneLoader.h"

namespace engine = platform::engine;

namespace {
class SceneFiles : public ::testing::TestWithParam<int> {};

TEST_P(SceneFiles, LoadingTheExportedFileAndExportingAgainGivesTheSameFile) {
  std::string text;
  std::vector<std::string> errors, skipped;
  ASSERT_TRUE(engine::SceneExporter::ExportBuilt(GetParam(), text, errors, skipped)) << errors.front();

  engine::SceneLoader loader;
  ASSERT_TRUE(loader.Parse(text, "exported.json")) << loader.Errors().front();
  engine::Engine run;
  nlohmann::ordered_json again;
  std::size_t objects = 0;
  {
    engine::Engine::BuildScope scope(run);
    loader.Build();
    objects = run.Objects().size();
    ASSERT_TRUE(engine::SceneExporter::Export(run, again, errors, skipped)) << errors.front();
  }
  EXPECT_GT(objects, 100u);
  nlohmann::ordered_json first = nlohmann::ordered_json::parse(text, nullptr, true, true);
  first.erase("scene");
  first.erase("name");
  // Compared as text, so a difference shows where it is.
  EXPECT_EQ(engine::SceneExporter::Text(first, ""), engine::SceneExporter::Text(again, ""));
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneFiles, ::testing::Values(0, 1, 2));
}  // namespace
