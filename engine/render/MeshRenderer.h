// Draws the mesh of the MeshFilter on its object with its materials (slot i beyond the first draws
// the same mesh again, as an extra pass). No filter or no mesh draws nothing.
#pragma once
#include "engine/render/Renderer.h"

namespace eng {

class MeshFilter;

class MeshRenderer : public Renderer {
  ENG_COMPONENT(MeshRenderer)
 public:
  Bounds bounds() const override;
  const Mesh* meshForDraw() const override;

 private:
  // The object's filter as last found: asked for every frame, looked up again once it is gone.
  mutable Ref<MeshFilter> filter_;
};

}  // namespace eng
