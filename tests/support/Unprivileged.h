#pragma once
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace gz::test {

// Root ignores file modes, so permission errors are tried out in a child process that runs as an
// unprivileged user when the tests run as root (and as the same user otherwise).
class Unprivileged {
 public:
  static constexpr uid_t kNobody = 65534;

  // The user the child runs as: files the test makes for "someone else" keep the test's own owner.
  [[nodiscard]] static uid_t User() { return ::geteuid() == 0 ? kNobody : ::geteuid(); }
  // Hands a path made by the test to the child's user.
  static void Give(const std::filesystem::path& path) {
    if (::geteuid() == 0) (void)::chown(path.c_str(), kNobody, kNobody);
  }
  // The folder and everything in it (the store and the files SQLite keeps beside it).
  static void GiveAll(const std::filesystem::path& folder) {
    Give(folder);
    for (const auto& item : std::filesystem::directory_iterator(folder)) Give(item.path());
  }
  // True when "a file owned by someone else" can be made here (only root can make one).
  [[nodiscard]] static bool CanMakeOthersFiles() { return ::geteuid() == 0; }

  // Runs `body` in the child and returns its result (0 = every check held), or -1 when the child
  // could not run or died.
  static int Run(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
      if (::geteuid() == 0 &&
          (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
        ::_exit(120);
      ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
};

}  // namespace gz::test
