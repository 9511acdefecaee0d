// The combat toolkit: operations on a ship's parts that keep no state of their own. Battle
// management, start-up, loading and the battle panel reach them through the ShipFight component of
// the ship they act on, and each acts only on the parts passed to it: choose the attack target,
// refill, raise or drop the shield, put the ship on a combat layer, point the weapons at a target
// and switch the three weapon groups (centre weapon, main weapons, point defence).
//
// A weapon's kind is found by its firing component, tested in the order lightning gun, vulcan,
// missile launcher, plasma beam, plasma gun; kinds written elsewhere are found by their registered
// names, so the toolkit needs nothing from them but the names. The plasma beam has no fire flag and
// the point-defence gun answers only to its own switch.
#pragma once
#include <string>

#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class ShipDateX;
class ShipEquip;

class ShipFightContrl : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipFightContrl)
 public:
  // The ship's autopilot attack target (none clears it).
  void Ship_attacktarget(eng::Ref<ShipDateX> sqp, eng::Ref<eng::Transform> atcTarget);
  // Hull, energy and shield to their maxima.
  void SetShipstates(eng::Ref<ShipDateX> shipdax);
  // Shows or hides the shield; opening also sets its full strength and regeneration from the record
  // (the record's current strength stays as it is).
  void SetShield(eng::Ref<ShipDateX> shipdax, bool isopenshield);
  // The ship, its hull parts, its weapons, point-defence guns, centre weapon and drone launcher.
  void SetShipFight_layer(eng::Ref<ShipEquip> sqp, const std::string& layer);
  // The ship and its hull parts only.
  void SetShipBodyLayer(eng::Ref<ShipEquip> sqp, const std::string& layer);
  // Every mounted weapon gets the target and its fire flag on (none leaves the flags on and silent).
  void Ship_weaponAttack_ob(eng::Ref<ShipEquip> sqp, eng::Ref<eng::GameObject> atcTarget);
  // The centre weapon gets the target; flags stay.
  void Ship_CenterWeaponAttack_ob(eng::Ref<ShipEquip> sqp, eng::Ref<eng::GameObject> atcTarget);
  // The weapon groups.
  void Ship_CenterweaponIsopen(eng::Ref<ShipEquip> sqp, bool fals);
  void Ship_weaponIsopen(eng::Ref<ShipEquip> sqp, bool fals);
  void Ship_fangkongIsopen(eng::Ref<ShipEquip> sqp, bool fals);

  // Whether the ship could still hurt anything: one of its awake weapons (centre, mounted, point
  // defence) has a damaging shot left (FireBase::HasShot), or its drones are out or launching.
  static bool CanStillFire(const ShipDateX& ship);
};
