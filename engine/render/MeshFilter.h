// Holds the mesh a MeshRenderer on the same object draws. `sharedMesh` is shared with every object
// that uses it (combining, particle shapes and the renderer read it); mesh() makes this object its own
// copy first (once), for code that edits the geometry of one object.
#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace eng {

class MeshFilter : public Component {
  ENG_COMPONENT(MeshFilter)
 public:
  std::shared_ptr<Mesh> sharedMesh;  // "sharedMesh"
  std::shared_ptr<Mesh> mesh();
  void set_mesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); ownCopy_ = sharedMesh.get(); }

 private:
  const Mesh* ownCopy_ = nullptr;
};

}  // namespace eng
