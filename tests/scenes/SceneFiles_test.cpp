// The scene files shipped in content/scenes: each loads, and the scene it builds writes the file again
// (objects, order, fields, references, templates and factory entries survive the file whole); and
// the C++ builders still make exactly what the files say, through the bindings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneExporter.h"

namespace engine = platform::engine;

namespace {
class SceneFiles : public ::testing::TestWithParam<int> {
 protected:
  static std::string Shipped(int index) {
    const engine::SceneInfo* info = engine::SceneRegistry::Find(index);
    if (!info) return {};
    const auto text = engine::Resources::LoadText("scenes/" + engine::SceneRegistry::FileName(*info));
    return text ? std::string(*text) : std::string();
  }
};

TEST_P(SceneFiles, TheShippedFileLoadsAndWritesItselfAgain) {
  const std::string shipped = Shipped(GetParam());
  ASSERT_FALSE(shipped.empty()) << "no content/scenes file for scene " << GetParam();
  engine::SceneRegistry::UseShippedFile(GetParam());
  std::string text;
  std::vector<std::string> errors, skipped;
  ASSERT_TRUE(engine::SceneExporter::ExportBuilt(GetParam(), text, errors, skipped)) << errors.front();
  // Compared as text, so a difference shows where it is.
  EXPECT_EQ(text, shipped);
}

TEST_P(SceneFiles, TheBuildersMakeWhatTheShippedFileSays) {
  std::string text;
  std::vector<std::string> errors, skipped;
  ASSERT_TRUE(engine::SceneExporter::ExportBuilt(GetParam(), text, errors, skipped, true)) << errors.front();
  EXPECT_EQ(text, Shipped(GetParam()))
      << "write it again: greyzone scene export " << GetParam() << " --from-builders -o content/scenes/FILE";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneFiles, ::testing::Values(0, 1, 2));
}  // namespace
