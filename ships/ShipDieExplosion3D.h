// The ship-death explosion (pooled): its particle systems emit from the dying ship's body, so the
// blast takes the ship's shape. The body's mesh is placed as the body stands relative to each
// emitter (turned and scaled as the body is), in a mesh per emitter that the pooled blast reuses.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class ShipDieExplosion3D : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipDieExplosion3D)
 public:
  std::vector<eng::Ref<eng::ParticleSystem>> ShipDieExplosion3Dchild;

  // `ob` an object with a mesh filter (a ship's body); without one the emitters keep their shape.
  void ShipDieExplosion(eng::GameObject* ob);

 private:
  std::vector<std::shared_ptr<eng::Mesh>> shaped_;  // one per emitter, reused
};
