/*
 * Finds the mesh to draw through a remembered filter, replaced once it is destroyed or sits on
 * another object.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

namespace eng {

ENG_REGISTER(MeshRenderer, Renderer) {}

const Mesh* MeshRenderer::meshForDraw() const {
  MeshFilter* f = filter_.get();
  if (!f || f->destroyed() || f->gameObject() != gameObject()) {
    f = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
    filter_ = f;
  }
  // A mesh without vertices counts as none, so bounds() falls back to the base class.
  return f && f->sharedMesh && f->sharedMesh->vertexCount() > 0 ? f->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Mesh* m = meshForDraw();
  if (!m) return Renderer::bounds();
  return m->bounds().Transformed(transform()->localToWorldMatrix());
}

}  // namespace eng
