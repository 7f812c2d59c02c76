#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform::os {

// Opens links in the system browser or store. Headless runs, and links that are not http(s),
// are only recorded and logged; the window build hands web links to `opener` through exec,
// never a shell, so a link's text cannot become a command.
class Links {
 public:
  Links() = default;
  Links(const Links&) = delete;
  Links& operator=(const Links&) = delete;
  ~Links();

  bool headless = true;
  std::string opener = "xdg-open";  // tests point this at a harmless program

  void OpenURL(std::string_view url);
  [[nodiscard]] const std::vector<std::string>& Opened() const { return opened; }

  // Refuses an empty link, one starting with '-' (it would read as an option of the opener)
  // and one holding control characters.
  [[nodiscard]] static bool IsSafeUrl(std::string_view url);
  [[nodiscard]] static bool IsWebUrl(std::string_view url);

 private:
  void Spawn(const std::string& url);
  void ReapChildren();

  std::vector<std::string> opened;
  std::vector<pid_t> children;  // openers not waited for yet
};

}  // namespace platform::os
