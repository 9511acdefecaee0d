/*
 * Gives an object its own mesh on first request by combining the shared one under the identity
 * matrix, then recognises that copy by its address.
 */
#include "engine/render/MeshFilter.h"

namespace eng {

ENG_REGISTER(MeshFilter, Component) { t.field("sharedMesh", &MeshFilter::sharedMesh); }

std::shared_ptr<Mesh> MeshFilter::mesh() {
  if (!sharedMesh) return nullptr;
  if (sharedMesh.get() != ownCopy_) {
    auto copy = std::make_shared<Mesh>();
    copy->name = sharedMesh->name + " (Instance)";
    copy->CombineMeshes({{sharedMesh, Matrix4x4::identity()}});
    sharedMesh = copy;
    ownCopy_ = copy.get();
  }
  return sharedMesh;
}

}  // namespace eng
