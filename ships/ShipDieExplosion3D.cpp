/*
 * Reshapes each particle emitter to the mesh of the object passed in. A missing object, filter or
 * mesh logs a warning and changes nothing.
 */
#include "ships/ShipDieExplosion3D.h"

#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

ENG_REGISTER(ShipDieExplosion3D, eng::MonoBehaviour) {
  t.field("ShipDieExplosion3Dchild", &ShipDieExplosion3D::ShipDieExplosion3Dchild);
}

void ShipDieExplosion3D::ShipDieExplosion(eng::GameObject* ob) {
  const eng::MeshFilter* filter = ob ? ob->GetComponent<eng::MeshFilter>() : nullptr;
  if (!filter || !filter->sharedMesh) {
    eng::Log::Warning(eng::Format("ShipDieExplosion3D: \"%s\" has no mesh to shape the explosion on",
                                  ob ? ob->name.c_str() : "(gone)"));
    return;
  }
  // Index i pairs an emitter with its mesh; resizing keeps the meshes made by earlier blasts.
  shaped_.resize(ShipDieExplosion3Dchild.size());
  for (size_t i = 0; i < ShipDieExplosion3Dchild.size(); ++i) {
    eng::ParticleSystem* ps = ShipDieExplosion3Dchild[i].get();
    if (!ps) continue;
    // Each emitter samples its shape in its own space: the body is placed there as it stands.
    if (!shaped_[i]) shaped_[i] = std::make_shared<eng::Mesh>("ship explosion shape");
    // Read right to left: body space to world, then world to emitter space.
    const eng::Matrix4x4 place = ps->transform()->worldToLocalMatrix() * filter->transform()->localToWorldMatrix();
    shaped_[i]->CombineMeshes({{filter->sharedMesh, place}});
    ps->shape.enabled = true;
    ps->shape.shapeType = eng::ParticleShapeType::Mesh;
    ps->shape.mesh = shaped_[i];
    // The matrix already holds the placement, so an offset or turn left in the shape would be
    // applied on top of it.
    ps->shape.position = {};
    ps->shape.rotation = {};
  }
}
