/*
 * Runs gnuplot as a child process in a freshly made folder and returns whatever it printed on
 * standard output as the picture. Draw writes the program and its data there, makes one more file
 * for the output, has Run spawn the child and wait for it, then reads that file back through the
 * descriptor it already holds. Failures travel as text: the folder keeps its own reason, Run
 * returns one, and Draw passes the first it meets to the caller. The folder object lives on Draw's
 * stack, so its destructor cleans up on every way out.
 */
#include "app/Gnuplot.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <stdlib.h>  // mkdtemp
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace gz::app {
namespace {

// Takes the number as an argument because posix_spawnp returns its error instead of setting errno.
std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// With no slash and no leading dot, a name cannot point outside the folder: "data.txt" passes,
// "../x", ".." and "" do not.
bool PlainName(std::string_view name) {
  return !name.empty() && name[0] != '.' && std::ranges::all_of(name, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
  });
}

// The private folder, with what was made in it; all of it removed when it goes.
class Workspace {
 public:
  // A failure here leaves folder at -1 and the reason in why, so callers must check Ready() before
  // making files.
  Workspace() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "greyzone-gnuplot-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern holds the real name afterwards. path is
    // set only on success, which keeps the destructor from removing a folder that was not made
    // here.
    if (::mkdtemp(pattern.data()) == nullptr) {
      why = fmt::format("cannot make a private folder in {}: {}", base.string(), ErrnoText(errno));
      return;
    }
    path = pattern;
    folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) why = fmt::format("cannot open the private folder {}: {}", path, ErrnoText(errno));
  }
  // The order matters: the names are unlinked through the descriptor while it is still open, and
  // rmdir comes last because it removes only an empty folder.
  ~Workspace() {
    for (const std::string& name : made) (void)::unlinkat(folder, name.c_str(), 0);
    if (folder >= 0) ::close(folder);
    if (!path.empty()) (void)::rmdir(path.c_str());
  }
  // A copy would close the same descriptor and delete the same files a second time.
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  [[nodiscard]] bool Ready() const { return folder >= 0; }
  [[nodiscard]] int Folder() const { return folder; }

  // A new file of the folder, open to read and write, closed by the caller; -1 on failure.
  int Make(const std::string& name) {
    if (!PlainName(name)) {
      why = fmt::format("\"{}\" is not a plain file name", name);
      return -1;
    }
    // O_EXCL turns a repeated name into an error instead of overwriting the first file. Only names
    // made here enter the list the destructor deletes.
    const int file = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
      why = fmt::format("cannot make {} in {}: {}", name, path, ErrnoText(errno));
    else
      made.push_back(name);
    return file;
  }

  bool Write(const std::string& name, std::string_view text) {
    const int file = Make(name);
    if (file < 0) return false;
    // write may take only part of the text, so the loop goes on from done. A result of 0 sets no
    // errno and is reported as EIO.
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(file, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        why = fmt::format("cannot write {} in {}: {}", name, path, ErrnoText(n < 0 ? errno : EIO));
        ::close(file);
        return false;
      }
      done += static_cast<std::size_t>(n);
    }
    // close can be the first call to report a failed write, so its result counts too.
    if (::close(file) != 0) {
      why = fmt::format("cannot write {} in {}: {}", name, path, ErrnoText(errno));
      return false;
    }
    return true;
  }

  std::string why;

 private:
  std::string path;
  int folder = -1;
  std::vector<std::string> made;
};

// gnuplot on the folder's program, its standard output into `output`; empty, or why it failed.
std::string Run(const Workspace& workspace, const char* script, int output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The child carries these actions out in the order they were added. The copy made by dup2 does
  // not inherit close-on-exec, so standard output survives the exec while the original descriptor
  // closes.
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  // Makes the child's working folder the private one, so the script and data are found by bare
  // name.
  posix_spawn_file_actions_addfchdir_np(&actions, workspace.Folder());
  char program[] = "gnuplot";
  std::string scriptName = script;
  char* argv[] = {program, scriptName.data(), nullptr};
  pid_t child = 0;
  const int started = ::posix_spawnp(&child, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started == ENOENT) return "gnuplot is not installed (scripts/setup installs gnuplot-nox)";
  if (started != 0) return fmt::format("gnuplot could not be started: {}", ErrnoText(started));
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return fmt::format("gnuplot could not be waited for: {}", ErrnoText(errno));
  // The exit status means something only for a child that ended by itself, so a signal is tested
  // first.
  if (WIFSIGNALED(status)) return fmt::format("gnuplot was stopped by signal {}", WTERMSIG(status));
  if (WEXITSTATUS(status) != 0) return fmt::format("gnuplot failed (exit {})", WEXITSTATUS(status));
  return {};
}

}  // namespace

// picture is left alone if gnuplot is never run or reached, but may hold partial bytes after a
// read error; use it only when the result is true.
bool Gnuplot::Draw(std::string_view program, const std::vector<File>& data, std::string& picture,
                   std::string& why) {
  Workspace workspace;
  const auto failed = [&](std::string reason) {
    why = std::move(reason);
    return false;
  };
  if (!workspace.Ready()) return failed(workspace.why);
  constexpr const char* kScript = "plot.gp";
  // The program first: a data file of its name (or of the picture's) then fails as made twice.
  if (!workspace.Write(kScript, program)) return failed(workspace.why);
  for (const File& file : data)
    if (!workspace.Write(file.name, file.text)) return failed(workspace.why);
  const int output = workspace.Make("picture");
  if (output < 0) return failed(workspace.why);
  std::string reason = Run(workspace, kScript, output);
  picture.clear();
  // The child wrote through the same open file, so the shared offset stands after its last byte.
  // Without the rewind the read would find nothing.
  if (reason.empty() && ::lseek(output, 0, SEEK_SET) != 0) reason = ErrnoText(errno);
  char buffer[1 << 16];
  while (reason.empty()) {
    const ssize_t n = ::read(output, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) reason = fmt::format("cannot read what gnuplot drew: {}", ErrnoText(errno));
    if (n <= 0) break;
    picture.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(output);
  if (!reason.empty()) return failed(std::move(reason));
  return true;
}

}  // namespace gz::app
