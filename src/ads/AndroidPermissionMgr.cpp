/*
 * Walks a permission list in a coroutine and handles the phone-state pair apart from it.
 * StartCheckPermission starts waitPermission, which keeps its place in the static index, shared by
 * all instances on a thread. CheckREADPHONESTATE uses neither the list nor the index.
 */
#include "ads/AndroidPermissionMgr.h"

#include "platform/engine/Reflection.h"
#include "platform/engine/Singleton.h"
#include "platform/os/OsServices.h"

namespace gz {
namespace {

platform::os::Permissions& Device() {
  return engine::Engine::Current().os().permissions;
}

}  // namespace

AndroidPermissionMgr* AndroidPermissionMgr::Instance() {
  return engine::Singleton<AndroidPermissionMgr>::Instance();
}

void AndroidPermissionMgr::StartCheckPermission(float time) {
  if (permissionList.empty()) return;
  StartCoroutine(waitPermission(time));
}

engine::Routine AndroidPermissionMgr::waitPermission(float time) {
  for (;;) {
    // A list changed since the walk stopped: nothing left at that place to ask for.
    if (index < 0 || index >= static_cast<int>(permissionList.size())) co_return;
    while (Device().IsGranted(permissionList[static_cast<std::size_t>(*index)])) {
      // Returns before the increment, so index stays on the last entry (2 for a list of three) and
      // a later start resumes there.
      if (index == static_cast<int>(permissionList.size()) - 1) co_return;  // all granted
      *index += 1;
    }
    Device().Request(permissionList[static_cast<std::size_t>(*index)]);
    // The next round tests the same entry again, since index moves only past a granted one.
    co_await engine::WaitForSeconds{time};
  }
}

// Doesn't wait for the answers: the marker goes when a later call finds both granted.
void AndroidPermissionMgr::CheckREADPHONESTATE() {
  auto& device = Device();
  if (device.IsGranted(kReadPhoneState) && device.IsGranted(kChangeNetworkState)) {
    if (engine::GameObject* g = dialog.Get()) engine::Destroy(*g);
    return;
  }
  dialog = engine::Ref<engine::GameObject>(&engine::GameObject::Create("dialog"));
  device.Request(kReadPhoneState);
  device.Request(kChangeNetworkState);
}

namespace {
// The lambda takes the address when called, as a thread_local has its own on each thread.
const bool bound = engine::Bind<AndroidPermissionMgr>("AndroidPermissionMgr")
                       .Static("index", [] { return &AndroidPermissionMgr::index; })
                       .Field("permissionList", &AndroidPermissionMgr::permissionList)
                       .Field("dialog", &AndroidPermissionMgr::dialog)
                       .Operation("StartCheckPermission", &AndroidPermissionMgr::StartCheckPermission)
                       .Operation("CheckREADPHONESTATE", &AndroidPermissionMgr::CheckREADPHONESTATE)
                       .Operation("waitPermission", &AndroidPermissionMgr::waitPermission);
}  // namespace

}  // namespace gz
