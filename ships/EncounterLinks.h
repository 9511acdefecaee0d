// What the boss and the hostile stations share: filling a carrier's bays for an encounter, the
// flight HUD's markers and banner, and the end of an encounter fight. Only BossColtr.cpp and
// StationEnemyBasic.cpp include it.
#pragma once
#include <string>
#include <vector>

#include "core/ContentFault.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"

class PlayerUI;
class ShipDateX;

namespace encounter_links {

// Starts an encounter fight against `ships` (ShipManager.JieuluezhecampAttack). Outside a pursuit
// the fleet ships not yet at war then take on the first live ship of the list: the battle manager
// engages the fleet only against a pursuit's attackers, and the fleet would otherwise sit out a
// fight its enemies are waging. During a pursuit they stay on the pursuit's attackers. Whether the
// flagship entered the fight just now.
bool Engage(const std::vector<eng::Ref<ShipDateX>>& ships);
// Outside a pursuit, the battle screens a pursuit's fight has, for `ships`: order buttons, own and
// enemy slots with live thumbnails, the fleet's status widgets, the markers of the fight. The
// battle manager sets them up only for a pursuit's attackers. During a pursuit they stay its own.
void BattleScreens(const std::vector<eng::Ref<ShipDateX>>& ships);
// Every ship of `ships` whose foe is gone, hidden (an escort that died is hidden until the fight
// ends) or not one of `fleet` takes a new one of `fleet`, as a pursuit attacker does on the next
// tick (ShipManager.AIfightPlayerShip). Nothing else retargets an encounter's ships: they would
// fire at the wreck for the rest of the fight.
void Retarget(const std::vector<eng::Ref<ShipDateX>>& ships, const std::vector<eng::Ref<eng::GameObject>>& fleet);
// The fleet's ships, or those within `reach` of `at`.
std::vector<eng::Ref<eng::GameObject>> Fleet();
std::vector<eng::Ref<eng::GameObject>> FleetWithin(const eng::Vector3& at, float reach);
// Every built bay full, each with a drone type drawn in 1 to 7.
void FillBays(ShipDateX& ship);
// A marker for the ship, shown in the hostile colour.
void HostileMarker(ShipDateX* ship);
void RemoveMarkers(ShipDateX* ship);
void Banner(const std::string& text, const eng::Color& colour);
// The whole fleet out of battle, the pursuit list emptied (its ships stay), the attackers'
// thumbnails gone, the battle panels and status widgets hidden and the HUD's fleet-and-hangar panel
// shown again. The fleet flies on as after a won pursuit: the escorts to their formation points,
// the flagship with the travel stop distance instead of the fight's (which would halt it some 200
// units short of its arrival point).
//
// A pursuit under way goes on instead: its attackers stay on its list, fleet ships fighting
// anything else turn to its first attacker, and its battle screens are set up again. Left off the
// list its attackers would fight on at a fleet that no longer answers them, with no tick to retarget
// them and no end of the fight to restart the pursuit countdown.
void EndFight();
// Whether a pursuit's attackers are in the fight: then the pursuit's own rules end it.
bool PursuitUnderWay();
// The flagship (entry 0 of the fleet's ship list), or null.
eng::GameObject* Flagship();
// A ship the player has captured into the fleet.
bool InFleet(const eng::GameObject* ship);
using content_fault::Fault;
using content_fault::PathOf;

}  // namespace encounter_links
