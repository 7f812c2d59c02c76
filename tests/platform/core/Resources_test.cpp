#include "platform/core/Resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace core = platform::core;

namespace {
// --content DIR: a file of the folder stands in for the embedded one; what the folder lacks still
// comes from the build, and clearing the folder brings the embedded file back.
TEST(ResourcesContentFolder, AFileOfTheFolderStandsInForTheEmbeddedOne) {
  std::string pattern = "/tmp/gz-content-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "settings.json") << "{\"designer\": true}";
  std::ofstream(dir / "scenes" / "menu.json") << "{}";

  const auto embedded = core::Resources::LoadText("settings.json");
  ASSERT_TRUE(embedded.has_value());
  core::Resources::SetContentFolder(dir);
  EXPECT_EQ(core::Resources::LoadText("settings.json"), "{\"designer\": true}");
  EXPECT_EQ(core::Resources::LoadText("scenes/menu.json"), "{}");
  EXPECT_EQ(core::Resources::LoadText("Missions"), core::Resources::LoadText("Missions.xml"));
  EXPECT_TRUE(core::Resources::LoadText("Missions").has_value());
  EXPECT_FALSE(core::Resources::LoadText("../etc/passwd").has_value());
  EXPECT_FALSE(core::Resources::LoadText("/etc/passwd").has_value());
  core::Resources::SetContentFolder({});
  EXPECT_EQ(core::Resources::LoadText("settings.json"), embedded);
  std::filesystem::remove_all(dir);
}
}  // namespace
