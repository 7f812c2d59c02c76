#pragma once
#include "app/script/Command.h"
#include "app/script/Outcome.h"

namespace gz::app::script {

class Game;

// What a player and the outside world do to the running game, for the rows of the command table
// that need more than a line. A missing target is a bad script: the scene is not what the script
// was written for.
namespace act {
// press / call: the bound handler on the live instance, then one frame.
Outcome Call(Game& game, const Command& c);
// enter / leave / touch: the player's body meets the named object.
Outcome PlayerContact(Game& game, const Command& c);
Outcome Input(Game& game, const Command& c);
// move X Y: the device's stick, held until the next move; look DX DY: degrees for the next frame.
Outcome Move(Game& game, const Command& c);
Outcome Look(Game& game, const Command& c);
Outcome PlayerHp(Game& game, const Command& c);
Outcome KillCount(Game& game, const Command& c);
// kill OBJECT-NAME: that live enemy dies through the enemy package, as if shot.
Outcome KillNamed(Game& game, const Command& c);
// enter / leave OBJECT-NAME by BODY-NAME: another body meets the trigger volume.
Outcome BodyContact(Game& game, const Command& c);
// set field: as a designer would set it in the scene.
Outcome SetField(Game& game, const Command& c);
// place OBJECT-NAME X Y Z [YAW [PITCH]]: a teleport, which physics picks up at the next step.
Outcome Place(Game& game, const Command& c);
}  // namespace act

}  // namespace gz::app::script
