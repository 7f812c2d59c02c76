/*
 * Registers the mission record types and their fields by name with the engine's reflection while
 * the program's static objects are initialised.
 */
#include "platform/xml/Missions.h"

#include "platform/engine/Reflection.h"

namespace platform::xml {
namespace {
// The strings are separate from the C++ names, so renaming a member leaves its bound name as it
// is, and a new member stays unbound until it gets a line here.
const bool missionBound = engine::BindRecord<Mission>("Mission")
                              .Field("objective", &Mission::objective)
                              .Field("instructions", &Mission::instructions)
                              .Field("mission1", &Mission::mission1)
                              .Field("mission2", &Mission::mission2)
                              .Field("mission3", &Mission::mission3)
                              .Field("clear1", &Mission::clear1)
                              .Field("clear2", &Mission::clear2)
                              .Field("clear3", &Mission::clear3)
                              .Field("xp1", &Mission::xp1)
                              .Field("xp2", &Mission::xp2)
                              .Field("xp3", &Mission::xp3)
                              .Field("cash1", &Mission::cash1)
                              .Field("cash2", &Mission::cash2)
                              .Field("cash3", &Mission::cash3);
// Constants in one source file are initialised from top to bottom, so Mission is bound before the
// list that holds it.
const bool missionsBound = engine::BindRecord<Missions>("Missions").Field("missions", &Missions::missions);
}  // namespace
}  // namespace platform::xml
