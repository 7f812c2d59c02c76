#include "platform/core/Resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace platform::core {
namespace {

// Neither HOME nor XDG_DATA_HOME: the data folder is .greyzone here, and the player is told so
// once, however often it is asked for.
TEST(Resources, WithoutHomeTheDataFolderIsHereAndSaidOnce) {
  std::optional<std::string> home, xdg;
  if (const char* h = std::getenv("HOME")) home = h;
  if (const char* x = std::getenv("XDG_DATA_HOME")) xdg = x;
  ::unsetenv("HOME");
  ::setenv("XDG_DATA_HOME", "", 1);  // empty counts as not set
  ::testing::internal::CaptureStderr();
  const std::filesystem::path first = Resources::DefaultDataPath();
  const std::filesystem::path second = Resources::DefaultDataPath();
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (home) ::setenv("HOME", home->c_str(), 1);
  if (xdg)
    ::setenv("XDG_DATA_HOME", xdg->c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(first, ".greyzone");
  EXPECT_EQ(second, ".greyzone");
  EXPECT_EQ(said,
            "greyzone: neither HOME nor XDG_DATA_HOME is set, so the data folder is .greyzone in the current "
            "folder (" +
                (std::filesystem::current_path() / ".greyzone").string() + ")\n");
}

// --content DIR: a file of the folder stands in for the embedded one; what the folder lacks still
// comes from the build, and clearing the folder brings the embedded file back.
TEST(ResourcesContentFolder, AFileOfTheFolderStandsInForTheEmbeddedOne) {
  std::string pattern = "/tmp/gz-content-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "settings.json") << "{\"designer\": true}";
  std::ofstream(dir / "scenes" / "menu.json") << "{}";

  const auto embedded = Resources::LoadText("settings.json");
  ASSERT_TRUE(embedded.has_value());
  Resources::SetContentFolder(dir);
  EXPECT_EQ(Resources::LoadText("settings.json"), "{\"designer\": true}");
  EXPECT_EQ(Resources::LoadText("scenes/menu.json"), "{}");
  EXPECT_EQ(Resources::LoadText("Missions"), Resources::LoadText("Missions.xml"));
  EXPECT_TRUE(Resources::LoadText("Missions").has_value());
  EXPECT_FALSE(Resources::LoadText("../etc/passwd").has_value());
  EXPECT_FALSE(Resources::LoadText("/etc/passwd").has_value());
  Resources::SetContentFolder({});
  EXPECT_EQ(Resources::LoadText("settings.json"), embedded);
  std::filesystem::remove_all(dir);
}
}  // namespace
}  // namespace platform::core
