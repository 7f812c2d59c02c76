/*
 * Registers the four offset vectors under their field names while the program sets up its statics;
 * the component has no behaviour of its own.
 */
#include "weapons/CamAndWeapAnims.h"

#include "platform/engine/Reflection.h"

namespace gz {
namespace {
const bool bound = engine::Bind<CamAndWeapAnims>("CamAndWeapAnims")
                       .Field("camPosAnim", &CamAndWeapAnims::camPosAnim)
                       .Field("camAngleAnim", &CamAndWeapAnims::camAngleAnim)
                       .Field("weapPosAnim", &CamAndWeapAnims::weapPosAnim)
                       .Field("weapAngleAnim", &CamAndWeapAnims::weapAngleAnim);
}  // namespace

}  // namespace gz
