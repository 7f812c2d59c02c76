#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform::os {

// The run-time permission service. Request only shows the system dialog and returns at once;
// the device's answer comes later (Answer), or never: an unanswered request grants nothing.
class Permissions {
 public:
  [[nodiscard]] bool IsGranted(std::string_view name) const { return granted.find(name) != granted.end(); }
  void Request(std::string_view name);
  // The user's answer to the open request for `name`, or to the next one when none is open.
  void Answer(std::string_view name, bool grant);
  void Grant(std::string_view name) { granted.emplace(name); }
  void Revoke(std::string_view name);

  [[nodiscard]] const std::vector<std::string>& Requests() const { return requests; }
  [[nodiscard]] bool WasRequested(std::string_view name) const;

 private:
  void Apply(std::string_view name, bool grant);

  std::set<std::string, std::less<>> granted;
  std::set<std::string, std::less<>> open;              // requested, not answered yet
  std::map<std::string, bool, std::less<>> nextAnswer;  // answers waiting for a request
  std::vector<std::string> requests;
};

}  // namespace platform::os
