#include "engine/render/RenderList.h"

#include <algorithm>

#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Instances.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Transform.h"

namespace eng {

bool RenderList::InView(const Matrix4x4& vp, const Bounds& b) {
  // Planes from the rows of the matrix (left, right, bottom, top, near, far), each as a·p + d >= 0.
  auto row = [&](int r) { return Vector4{vp(r, 0), vp(r, 1), vp(r, 2), vp(r, 3)}; };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  Vector4 planes[6] = {
      {r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w}, {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
      {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w}, {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
      {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w}, {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w},
  };
  for (const Vector4& p : planes) {
    float reach = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
    float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
    if (d + reach < 0) return false;
  }
  return true;
}

namespace {
struct Seen {
  Renderer* renderer;
  const Mesh* mesh;
  Bounds bounds;
};

// One pass over the renderers: each one's mesh and world bounds are worked out once per camera.
void Collect(const Camera& cam, std::vector<Seen>& out) {
  Matrix4x4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
  for (Renderer* r : Instances<Renderer>::all()) {
    if (!Instances<Renderer>::Live(r) || !cam.Sees(r->layer())) continue;
    const Mesh* mesh = r->meshForDraw();
    if (!mesh) {
      // Only lines and particles build their own geometry; a mesh renderer without a mesh draws nothing.
      auto* ps = dynamic_cast<ParticleSystem*>(r);
      auto* lr = dynamic_cast<LineRenderer*>(r);
      auto* tr = dynamic_cast<TrailRenderer*>(r);
      if ((!ps || ps->particleCount() == 0) && (!lr || lr->positionCount() < 2) && (!tr || tr->positionCount() < 2))
        continue;
    }
    Bounds b = r->bounds();
    if (!RenderList::InView(vp, b)) continue;
    out.push_back({r, mesh, b});
  }
}
}  // namespace

std::vector<Renderer*> RenderList::Visible(const Camera& cam) {
  std::vector<Seen> seen;
  Collect(cam, seen);
  std::vector<Renderer*> out;
  for (auto& s : seen) out.push_back(s.renderer);
  return out;
}

namespace {
const Texture* SoftDot() {
  static const std::shared_ptr<Texture2D> dot = Texture2D::Find("Default-Particle");
  return dot.get();
}

std::shared_ptr<Material> DefaultFor(const Renderer* r) {
  static std::shared_ptr<Material> line = std::make_shared<Material>("Unlit/Line");
  static std::shared_ptr<Material> particle = [] {
    auto m = std::make_shared<Material>("Particles/Additive");
    m->SetTexture("_MainTex", Texture2D::Find("Default-Particle"));
    return m;
  }();
  if (dynamic_cast<const LineRenderer*>(r) || dynamic_cast<const TrailRenderer*>(r)) return line;
  if (dynamic_cast<const ParticleSystem*>(r)) return particle;
  return Material::Missing();
}
}  // namespace

std::vector<DrawItem> RenderList::Build(const Camera& cam) {
  std::vector<DrawItem> items;
  Vector3 eye = cam.transform()->position();
  std::vector<Seen> seen;
  Collect(cam, seen);
  items.reserve(seen.size());
  for (const Seen& s : seen) {
    Renderer* r = s.renderer;
    DrawItem it;
    it.renderer = r;
    it.mesh = s.mesh;
    if (it.mesh) it.matrix = r->transform()->localToWorldMatrix();
    it.distance = Vector3::Distance(eye, s.bounds.center);
    if (dynamic_cast<const ParticleSystem*>(r)) it.unsetMainTexture = SoftDot();
    size_t slots = std::max<size_t>(r->sharedMaterials.size(), 1);
    for (size_t i = 0; i < slots; ++i) {
      Material* m = i < r->sharedMaterials.size() ? r->sharedMaterials[i].get() : nullptr;
      it.material = m ? m : DefaultFor(r).get();
      it.queue = it.material->renderQueue();
      items.push_back(it);
    }
  }
  Matrix4x4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
  for (const auto& q : Graphics::queued()) {
    if (!q.mesh || !cam.Sees(q.layer)) continue;
    if (q.camera && q.camera != &cam) continue;
    if (!InView(vp, q.mesh->bounds().Transformed(q.matrix))) continue;
    DrawItem it;
    it.mesh = q.mesh.get();
    it.matrix = q.matrix;
    it.material = q.material ? q.material.get() : Material::Missing().get();
    it.queue = it.material->renderQueue();
    it.distance = Vector3::Distance(eye, q.matrix.MultiplyPoint3x4(q.mesh->bounds().center));
    items.push_back(it);
  }
  auto transparent = [](const DrawItem& d) { return d.queue >= RenderQueue::AlphaTest + 50; };
  std::stable_sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
    bool ta = transparent(a), tb = transparent(b);
    if (ta != tb) return tb;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (!ta) {
      if (a.material->shader() != b.material->shader()) return a.material->shader() < b.material->shader();
      return a.material < b.material;
    }
    int sa = a.renderer ? a.renderer->sortingOrder : 0, sb = b.renderer ? b.renderer->sortingOrder : 0;
    if (sa != sb) return sa < sb;
    return a.distance > b.distance;
  });
  return items;
}

std::vector<Camera*> RenderList::CameraOrder() {
  std::vector<Camera*> cams = Camera::allCameras();
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
    bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
    if (ta != tb) return ta;
    return a->depth < b->depth;
  });
  return cams;
}

}  // namespace eng
