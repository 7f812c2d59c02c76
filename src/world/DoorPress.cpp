/*
 * Registers the door-press event list by name; it raises nothing itself.
 */
#include "world/DoorPress.h"

#include "platform/engine/Reflection.h"

namespace gz {

namespace {
const bool bound = engine::Bind<DoorPress>("DoorPress").Field("onDoorPress", &DoorPress::onDoorPress);
}  // namespace

}  // namespace gz
