/*
 * Describes the upgrade record to reflection, pairing each of its eighteen integers with a string
 * name while `bound` is initialised. No other code runs here.
 */
#include "weapons/Updations.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {
// The fields form six groups of three, with suffixes 1 to 3. A member added to the struct stays
// unbound until it gets its own entry here, and the compiler does not notice a string paired with
// the wrong member, since all share one type.
const bool bound = platform::engine::BindRecord<Updations>("Updations")
                       .Field("UpLevel1", &Updations::UpLevel1)
                       .Field("UpLevel2", &Updations::UpLevel2)
                       .Field("UpLevel3", &Updations::UpLevel3)
                       .Field("cash1", &Updations::cash1)
                       .Field("cash2", &Updations::cash2)
                       .Field("cash3", &Updations::cash3)
                       .Field("damage1", &Updations::damage1)
                       .Field("damage2", &Updations::damage2)
                       .Field("damage3", &Updations::damage3)
                       .Field("range1", &Updations::range1)
                       .Field("range2", &Updations::range2)
                       .Field("range3", &Updations::range3)
                       .Field("barrel1", &Updations::barrel1)
                       .Field("barrel2", &Updations::barrel2)
                       .Field("barrel3", &Updations::barrel3)
                       .Field("PowerLevel1", &Updations::PowerLevel1)
                       .Field("PowerLevel2", &Updations::PowerLevel2)
                       .Field("PowerLevel3", &Updations::PowerLevel3);
}  // namespace
}  // namespace gz
