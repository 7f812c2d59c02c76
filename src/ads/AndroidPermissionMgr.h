#pragma once
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/RunStatic.h"

namespace gz {
namespace engine = platform::engine;

// Asks the device for the run-time permissions of `permissionList`, one at a time, asking again
// for a refused one every few seconds until it is granted.
class AndroidPermissionMgr final : public engine::Component {
 public:
  static constexpr const char* kReadPhoneState = "android.permission.READ_PHONE_STATE";
  static constexpr const char* kChangeNetworkState = "android.permission.CHANGE_NETWORK_STATE";

  std::vector<std::string> permissionList;
  static inline thread_local engine::RunStatic<int> index{0};  // where a stopped walk resumes
  engine::Ref<engine::GameObject> dialog;  // a marker while the phone-state pair is asked for

  [[nodiscard]] static AndroidPermissionMgr* Instance();

  void StartCheckPermission(float time);
  void CheckREADPHONESTATE();
  engine::Routine waitPermission(float time);
};

}  // namespace gz
