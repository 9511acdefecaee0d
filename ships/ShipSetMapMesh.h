// A ship's silhouette for the hologram view: a child object of the ship that, 0.1 s after it
// starts, merges the ship's hull parts (every ShipEquip.ship_mesh_Ob entry but the two rear turrets
// "Turret - Gun_B2" and "Turret - Gun_B3") into one mesh drawn with "MapObbule" on the hologram
// layer (11), which only the hologram view draws: one mesh per ship there.
//
// The parts are merged as they stand with the ship at the origin and unturned, so the silhouette
// is the ship in its own space. The ship keeps its position but stays unturned: a ship's rotation
// is reset 0.1 s after it is made.
#pragma once
#include <memory>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
#include "engine/time/MonoBehaviour.h"

class ShipEquip;

class ShipSetMapMesh : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipSetMapMesh)
 public:
  static constexpr int kHologramLayer = 11;

  eng::Ref<ShipEquip> meshShipEquip;
  int shipSetMapMeshType = 0;  // the ship's type when started; not read
  eng::Vector3 tempV3;         // the ship's position when started

  void Start() override;
  // The merge: run 0.1 s after the start.
  void SetMapMesh();
  // True for the parts the silhouette leaves out.
  static bool LeftOut(const std::string& partName);
};
