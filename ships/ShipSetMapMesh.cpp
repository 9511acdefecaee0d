/*
 * Merges the hull parts of the parent ship into a single mesh on this object. Start finds the
 * ship's equipment and schedules SetMapMesh, which stands the ship at the origin for the merge,
 * brings each part into this object's space and then puts the ship's position back.
 */
#include "ships/ShipSetMapMesh.h"

#include <vector>

#include "core/ShipDateX.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ships/ShipEquip.h"

ENG_REGISTER(ShipSetMapMesh, eng::MonoBehaviour) {
  t.field("meshShipEquip", &ShipSetMapMesh::meshShipEquip)
      .field("shipSetMapMeshType", &ShipSetMapMesh::shipSetMapMeshType)
      .field("tempV3", &ShipSetMapMesh::tempV3)
      .method("SetMapMesh", &ShipSetMapMesh::SetMapMesh);
}

bool ShipSetMapMesh::LeftOut(const std::string& partName) {
  return partName == "Turret - Gun_B2" || partName == "Turret - Gun_B3";
}

// Without a parent the merge is still scheduled; SetMapMesh then finds no equipment, warns and
// returns.
void ShipSetMapMesh::Start() {
  eng::Transform* ship = transform()->parent();
  meshShipEquip = ship ? ship->GetComponent<ShipEquip>() : nullptr;
  if (const ShipDateX* record = ship ? ship->GetComponent<ShipDateX>() : nullptr)
    shipSetMapMeshType = record->ShipDateX_Type;
  if (ship) tempV3 = ship->position();
  gameObject()->layer = kHologramLayer;
  Invoke("SetMapMesh", 0.1f);
}

void ShipSetMapMesh::SetMapMesh() {
  ShipEquip* equip = meshShipEquip.get();
  if (!equip) {
    eng::Log::Warning(eng::Format("ShipSetMapMesh on \"%s\": the ship is gone or has no ShipEquip", name().c_str()));
    return;
  }
  // The return above comes before the ship is moved, so no path leaves the ship at the origin.
  eng::Transform* ship = equip->transform();
  // Where the ship is now: it may have moved since it started.
  tempV3 = ship->position();
  ship->set_position({0, 0, 0});
  ship->set_rotation(eng::Quaternion::identity());

  // In the silhouette's own space, so that it draws over the ship wherever it hangs below it.
  const eng::Matrix4x4 toSilhouette = transform()->worldToLocalMatrix();
  std::vector<eng::CombineInstance> parts;
  parts.reserve(equip->ship_mesh_Ob.size());
  for (const auto& r : equip->ship_mesh_Ob) {
    const eng::GameObject* part = r.get();
    if (!part || LeftOut(part->name)) continue;
    const eng::MeshFilter* filter = part->GetComponent<eng::MeshFilter>();
    if (!filter || !filter->sharedMesh) continue;
    // Both matrices are read under the same ship pose. A part 3 units ahead of the ship ends up 3
    // units ahead in a silhouette that sits unturned and unscaled on the ship's origin.
    parts.push_back({filter->sharedMesh, toSilhouette * part->transform()->localToWorldMatrix()});
  }
  auto merged = std::make_shared<eng::Mesh>(equip->name() + " silhouette");
  merged->CombineMeshes(parts);

  eng::GameObject* self = gameObject();
  eng::MeshFilter* filter = self->GetComponent<eng::MeshFilter>();
  // Components already here are reused, so a second merge replaces the mesh instead of adding
  // another filter.
  if (!filter) filter = self->AddComponent<eng::MeshFilter>();
  filter->set_mesh(merged);
  eng::MeshRenderer* renderer = self->GetComponent<eng::MeshRenderer>();
  if (!renderer) renderer = self->AddComponent<eng::MeshRenderer>();
  renderer->set_sharedMaterial(eng::Material::Load("MapObbule"));

  ship->set_position(tempV3);
}
