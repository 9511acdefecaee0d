/*
 * Keeps one process-wide list of queued meshes and passes questions about the device to
 * RenderSystem's back end, with fixed answers when there is none.
 */
#include "engine/render/Graphics.h"

#include "engine/render/RenderSystem.h"

namespace eng {

namespace {
std::vector<QueuedMesh>& Queue() {
  static std::vector<QueuedMesh> q;
  return q;
}
}  // namespace

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                        int layer, const Camera* camera) {
  // The entry shares ownership of mesh and material until ClearQueued, but camera is a bare
  // pointer that the queue does not keep alive.
  Queue().push_back({std::move(mesh), matrix, std::move(material), layer, camera});
}

// This is the queue itself, not a copy, so a DrawMesh while iterating over it can invalidate the
// iteration.
const std::vector<QueuedMesh>& Graphics::queued() { return Queue(); }
void Graphics::ClearQueued() { Queue().clear(); }
bool Graphics::available() { return RenderSystem::renderer() != nullptr; }
std::string Graphics::deviceName() {
  const RenderBackEnd* r = RenderSystem::renderer();
  return r ? r->deviceName() : "headless";
}
int Graphics::drawCalls() {
  const RenderBackEnd* r = RenderSystem::renderer();
  return r ? r->drawCalls() : 0;
}

}  // namespace eng
