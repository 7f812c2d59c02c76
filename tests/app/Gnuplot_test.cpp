#include "app/Gnuplot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/ScopedEnv.h"

namespace gz::app {
namespace {
namespace fs = std::filesystem;

using test::ScopedEnv;

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shared temp folder of the test, with symlinks planted where a run could have put its files
// under a name another user can guess.
class GnuplotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp = fs::temp_directory_path() / ("gz-gnuplot-test-" + std::to_string(::getpid()));
    fs::remove_all(temp);
    fs::create_directories(temp / "shared");
    std::ofstream(temp / "victim") << "the other user's file\n";
    for (const char* ext : {".gp", ".dat"})
      fs::create_symlink(temp / "victim",
                         temp / "shared" / ("greyzone-chart-" + std::to_string(::getpid()) + ext));
    tmpdir.emplace("TMPDIR", (temp / "shared").string());
  }
  void TearDown() override {
    tmpdir.reset();
    fs::remove_all(temp);
  }
  // The shared folder holds only what was planted in it, and the victim is untouched.
  void ExpectNothingLeftOrOverwritten() {
    EXPECT_EQ(std::distance(fs::directory_iterator(temp / "shared"), fs::directory_iterator()), 2);
    EXPECT_EQ(Read(temp / "victim"), "the other user's file\n");
  }

  fs::path temp;
  std::optional<ScopedEnv> tmpdir;
};

// gnuplot runs in a folder of its own, owner-only, on files made for it alone, and what it printed
// comes back.
TEST_F(GnuplotTest, RunsInAPrivateFolderAndGivesBackWhatItPrinted) {
  std::string picture, why;
  ASSERT_TRUE(
      Gnuplot::Draw("set print '-'\n"
                    "print system('stat -c \"%a %n\" . plot.gp data.txt picture; cat data.txt')\n",
                    {{"data.txt", "1 2\n3 4\n"}}, picture, why))
      << why;
  EXPECT_EQ(picture, "700 .\n600 plot.gp\n600 data.txt\n600 picture\n1 2\n3 4\n");
  ExpectNothingLeftOrOverwritten();
}

TEST_F(GnuplotTest, FailuresSayWhyAndLeaveNothingBehind) {
  const struct {
    std::string program;
    std::vector<Gnuplot::File> data;
    const char* path;  // PATH while it runs, when not the test's own
    const char* says;
  } cases[] = {
      {"this is not gnuplot\n", {}, nullptr, "gnuplot failed"},
      {"print 1\n", {{"../escape", "x"}}, nullptr, "not a plain file name"},
      {"print 1\n", {{".hidden", "x"}}, nullptr, "not a plain file name"},
      {"print 1\n", {{"plot.gp", "x"}}, nullptr, "cannot make plot.gp"},
      {"print 1\n", {}, "/nonexistent", "gnuplot is not installed"},
  };
  for (const auto& c : cases) {
    std::optional<ScopedEnv> path;
    if (c.path) path.emplace("PATH", c.path);
    std::string picture, why;
    EXPECT_FALSE(Gnuplot::Draw(c.program, c.data, picture, why)) << c.says;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    ExpectNothingLeftOrOverwritten();
  }
}

}  // namespace
}  // namespace gz::app
