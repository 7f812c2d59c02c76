#pragma once
#include <string>
#include <utility>

namespace gz::app::script {

// What one command came to. The statuses are the run's exit statuses.
struct Outcome {
  static constexpr int kPassed = 0;
  static constexpr int kFailed = 1;
  static constexpr int kBadScript = 2;

  int status = kPassed;
  std::string message;  // for a failure or a bad script
  std::string detail;   // for the transcript of an expectation that held

  [[nodiscard]] bool Ok() const { return status == kPassed; }
};

inline Outcome Passed(std::string detail = {}) {
  return {Outcome::kPassed, {}, std::move(detail)};
}
inline Outcome Failed(std::string message) {
  return {Outcome::kFailed, std::move(message), {}};
}
inline Outcome Bad(std::string message) {
  return {Outcome::kBadScript, std::move(message), {}};
}

}  // namespace gz::app::script
