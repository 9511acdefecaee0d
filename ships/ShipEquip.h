// A ship's anatomy, as its template lays it out: the hull body, the body the shipyard shows, the
// centre weapon, the shield, the hangar points, the turret mounts with the weapon on each (index for
// index; an entry may be empty), the hull parts and the point-defence guns. The combat toolkit acts
// on these lists; the arms centre and loading a saved game replace mounted weapons in them.
#pragma once
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class Forcefield_Mobile;

class ShipEquip : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipEquip)
 public:
  eng::Ref<eng::MeshFilter> shipbasic_Body;  // the main hull mesh; the death explosion takes its shape
  eng::Ref<eng::GameObject> shipMap_Body;    // what the shipyard shows
  eng::Ref<eng::GameObject> mainWeapon;      // the centre weapon, or none
  eng::Ref<Forcefield_Mobile> shipfieldOB;   // the shield, or none
  std::vector<eng::Ref<eng::GameObject>> shipCangKouList;    // hangar points drones launch from
  std::vector<eng::Ref<eng::GameObject>> ship_weaponList;    // weapon on each mount; may be empty
  std::vector<eng::Ref<eng::GameObject>> ship_gunbasicList;  // the turret mounts
  std::vector<eng::Ref<eng::GameObject>> ship_mesh_Ob;       // hull parts, on the ship's layer
  std::vector<eng::Ref<eng::GameObject>> ship_fankong;       // point-defence guns
  eng::Ref<eng::GameObject> fighterMissileOb;                // a drone's missile launcher
};
