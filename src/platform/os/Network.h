#pragma once

namespace platform::os {

// Device network reachability; scenarios and the window build switch it.
class Network {
 public:
  [[nodiscard]] bool IsReachable() const { return reachable; }
  void SetReachable(bool value) { reachable = value; }

 private:
  bool reachable = true;
};

}  // namespace platform::os
