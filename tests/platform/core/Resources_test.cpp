#include "platform/core/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
  if (xdg) ::setenv("XDG_DATA_HOME", xdg->c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(first, ".greyzone");
  EXPECT_EQ(second, ".greyzone");
  EXPECT_EQ(said,
            "greyzone: neither HOME nor XDG_DATA_HOME is set, so the data folder is .greyzone in the current "
            "folder (" + (std::filesystem::current_path() / ".greyzone").string() + ")\n");
}

}  // namespace
}  // namespace platform::core
