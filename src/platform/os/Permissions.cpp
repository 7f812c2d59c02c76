#include "platform/os/Permissions.h"

namespace platform::os {

void Permissions::Revoke(std::string_view name) {
  if (auto it = granted.find(name); it != granted.end()) granted.erase(it);
}

}  // namespace platform::os
