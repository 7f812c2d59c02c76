#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform::os {

// The run-time permission service. Request only shows the system dialog and returns at once,
// so it never grants anything by itself; tests grant with Grant.
class Permissions {
 public:
  [[nodiscard]] bool IsGranted(std::string_view name) const { return granted.find(name) != granted.end(); }
  void Request(std::string_view name) { requests.emplace_back(name); }
  void Grant(std::string_view name) { granted.emplace(name); }
  void Revoke(std::string_view name);

  [[nodiscard]] const std::vector<std::string>& Requests() const { return requests; }

 private:
  std::set<std::string, std::less<>> granted;
  std::vector<std::string> requests;
};

}  // namespace platform::os
