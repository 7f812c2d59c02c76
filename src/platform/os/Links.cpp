/*
 * Checks and records links, then starts the opener program for web links when not headless.
 * OpenURL first collects finished openers, then refuses or records the link, and Spawn adds the
 * new process id to the list that ReapChildren polls. Nothing here blocks waiting for an opener to
 * finish.
 */
#include "platform/os/Links.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/core/Log.h"

extern char** environ;

namespace platform::os {
namespace {
using platform::core::Log;

// Only `text` is lowered, so `prefix` must already be in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsControl(char c) {
  // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
  // characters without this cast.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

// Keeps a refused link on one log line.
std::string Printable(std::string_view url) {
  std::string out;
  for (char c : url) {
    if (IsControl(c)) {
      out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  return out;
}
}  // namespace

Links::~Links() {
  ReapChildren();
}

bool Links::IsSafeUrl(std::string_view url) {
  return !url.empty() && url.front() != '-' && std::none_of(url.begin(), url.end(), IsControl);
}

bool Links::IsWebUrl(std::string_view url) {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

void Links::OpenURL(std::string_view url) {
  ReapChildren();
  if (!IsSafeUrl(url)) {
    Log::Warning(
        fmt::format("OpenURL refused \"{}\": a link must not be empty, start with '-' or hold "
                    "control characters",
                    Printable(url)));
    return;
  }
  opened.emplace_back(url);
  Log::Info(fmt::format("OpenURL {}", url));
  if (!headless && IsWebUrl(url)) Spawn(opened.back());
}

void Links::Spawn(const std::string& url) {
  // argv needs writable char pointers, so both strings are copied into locals that outlive the
  // call.
  std::string program = opener;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // The error comes back as the return value, not through errno, and the program is looked up on
  // PATH.
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::Error(fmt::format("OpenURL could not start {}: {}", opener,
                           std::error_code(rc, std::generic_category()).message()));
    return;
  }
  children.push_back(pid);
}

void Links::ReapChildren() {
  std::erase_if(children, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // A result of 0 means still running, so the pid stays for a later call. ECHILD means there is
    // no such child left to wait for.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace platform::os
