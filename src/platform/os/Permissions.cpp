/*
 * Pairs permission requests with the device's answers, whichever comes first. A request uses up an
 * answer already waiting for its name, or else stays open; an answer settles the open request, or
 * else waits for the next one.
 */
#include "platform/os/Permissions.h"

#include <algorithm>

namespace platform::os {

void Permissions::Revoke(std::string_view name) {
  if (auto it = granted.find(name); it != granted.end()) granted.erase(it);
}

void Permissions::Apply(std::string_view name, bool grant) {
  if (grant)
    Grant(name);
  else
    Revoke(name);
}

void Permissions::Request(std::string_view name) {
  requests.emplace_back(name);
  if (auto it = nextAnswer.find(name); it != nextAnswer.end()) {
    Apply(name, it->second);
    nextAnswer.erase(it);
    return;
  }
  open.emplace(name);
}

void Permissions::Answer(std::string_view name, bool grant) {
  if (auto it = open.find(name); it != open.end()) {
    open.erase(it);
    Apply(name, grant);
    return;
  }
  // A second early answer for the same name replaces the first.
  nextAnswer.insert_or_assign(std::string(name), grant);
}

bool Permissions::WasRequested(std::string_view name) const {
  return std::find(requests.begin(), requests.end(), name) != requests.end();
}

}  // namespace platform::os
