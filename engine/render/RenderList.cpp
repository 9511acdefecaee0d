/*
 * Turns the scene's renderers and the queued Graphics meshes into an ordered list of draws for a
 * camera. Gather takes one snapshot of what can be drawn; ItemsFor then culls that snapshot per
 * camera, sorts small keys and expands them into items. Gather must run first, and again when
 * renderers change, because the list holds plain pointers and copied matrices and bounds. The
 * static Visible and Build do both steps on a temporary list.
 */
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

// Rejects a box only when it lies wholly behind one of the six planes. A box near a corner of the
// view can be outside and still pass, which costs a draw but loses nothing visible.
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
    // How far the box extends along the plane's normal. The planes are not normalised, but d has
    // the same scale and only the sign matters. For the plane x + 1 >= 0 and a centre at x = -1.5,
    // d is -0.5: an extent of 0.6 keeps the box, 0.4 rejects it.
    float reach = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
    float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
    if (d + reach < 0) return false;
  }
  return true;
}

namespace {
// One setting for the whole process, returned by reference so that the setter can write it.
bool& PixelCentreCulling() {
  static bool on = true;
  return on;
}

// The static pointer keeps the texture alive, so the plain pointers stored in renderers and draw
// items stay valid.
const Texture* SoftDot() {
  static const std::shared_ptr<Texture2D> dot = Texture2D::Find("Default-Particle");
  return dot.get();
}
}  // namespace

void RenderList::SetPixelCentreCulling(bool on) { PixelCentreCulling() = on; }

PixelViewport RenderList::ViewportOf(const Camera& cam) {
  Vector4 r = cam.pixelRect();
  // Truncates to whole pixels and keeps at least one pixel each way, even for an empty rectangle.
  return {(int)r.x, (int)r.y, (int)std::max(r.z, 1.0f), (int)std::max(r.w, 1.0f)};
}

bool RenderList::CoversPixelCentre(const Matrix4x4& vp, const Bounds& b, const PixelViewport& v) {
  // Rasterising makes a fragment only where a pixel centre lies inside a triangle, and every triangle
  // of the mesh lies inside the picture of its box. The margin covers the driver's rounding.
  constexpr float kMargin = 0.125f;
  // Clip x, y and w of the centre and of the three half axes; a corner is the centre plus or minus each.
  const float cx = vp(0, 0) * b.center.x + vp(0, 1) * b.center.y + vp(0, 2) * b.center.z + vp(0, 3);
  const float cy = vp(1, 0) * b.center.x + vp(1, 1) * b.center.y + vp(1, 2) * b.center.z + vp(1, 3);
  const float cw = vp(3, 0) * b.center.x + vp(3, 1) * b.center.y + vp(3, 2) * b.center.z + vp(3, 3);
  const float ax[3] = {vp(0, 0) * b.extents.x, vp(0, 1) * b.extents.y, vp(0, 2) * b.extents.z};
  const float ay[3] = {vp(1, 0) * b.extents.x, vp(1, 1) * b.extents.y, vp(1, 2) * b.extents.z};
  const float aw[3] = {vp(3, 0) * b.extents.x, vp(3, 1) * b.extents.y, vp(3, 2) * b.extents.z};
  // A corner at or behind the eye: the picture is not the corners' box.
  if (!(cw - std::fabs(aw[0]) - std::fabs(aw[1]) - std::fabs(aw[2]) > 1e-3f)) return true;
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose the signs, which visits all eight corners.
    const float s0 = i & 1 ? 1.0f : -1.0f, s1 = i & 2 ? 1.0f : -1.0f, s2 = i & 4 ? 1.0f : -1.0f;
    const float inv = 1.0f / (cw + s0 * aw[0] + s1 * aw[1] + s2 * aw[2]);
    const float sx = (cx + s0 * ax[0] + s1 * ax[1] + s2 * ax[2]) * inv;
    const float sy = (cy + s0 * ay[0] + s1 * ay[1] + s2 * ay[2]) * inv;
    x0 = std::min(x0, sx);
    x1 = std::max(x1, sx);
    y0 = std::min(y0, sy);
    y1 = std::max(y1, sy);
  }
  // To the viewport's pixels, clipped to it.
  const float hw = 0.5f * (float)v.width, hh = 0.5f * (float)v.height;
  // Worked example with a width of 100: x from 0 to 0.004 becomes 49.875 to 50.325 with the
  // margin. The nearest centres are 49.5 and 50.5, so the final test compares floor(49.825) = 49
  // with ceil(49.375) = 50 and finds none.
  x0 = std::max((x0 + 1.0f) * hw - kMargin, 0.0f);
  x1 = std::min((x1 + 1.0f) * hw + kMargin, (float)v.width);
  y0 = std::max((y0 + 1.0f) * hh - kMargin, 0.0f);
  y1 = std::min((y1 + 1.0f) * hh + kMargin, (float)v.height);
  // Pixel centres sit at k + 0.5 (the viewport starts on a whole pixel).
  return std::floor(x1 - 0.5f) >= std::ceil(x0 - 0.5f) && std::floor(y1 - 0.5f) >= std::ceil(y0 - 0.5f);
}

// Fills two arrays in step: cull_[i] describes renderers_[i], and ItemsFor relies on the shared
// index. Anything skipped here must be skipped in both.
void RenderList::Gather() {
  renderers_.clear();
  cull_.clear();
  for (Renderer* r : Renderer::woken()) {
    if (!Instances<Renderer>::Live(r)) continue;
    FrameRenderer f;
    f.renderer = r;
    f.layer = r->layer();
    f.mesh = r->meshForDraw();
    if (f.mesh) {
      f.matrix = r->transform()->localToWorldMatrix();
      f.bounds = f.mesh->bounds().Transformed(f.matrix);  // as MeshRenderer::bounds, without asking twice
    } else {
      // Only lines and particles build their own geometry; a mesh renderer without a mesh draws nothing.
      auto* ps = dynamic_cast<ParticleSystem*>(r);
      auto* lr = dynamic_cast<LineRenderer*>(r);
      auto* tr = dynamic_cast<TrailRenderer*>(r);
      if ((!ps || ps->particleCount() == 0) && (!lr || lr->positionCount() < 2) && (!tr || tr->positionCount() < 2))
        continue;
      // Asked for only after empty systems and lines with fewer than two points have been left
      // out.
      f.bounds = r->bounds();
      if (ps) f.unsetMainTexture = SoftDot();
    }
    renderers_.push_back(f);
    cull_.push_back({f.bounds, f.layer, f.mesh != nullptr});
  }
}

// Tests layer and view only; the pixel centre test and queued meshes belong to ItemsFor.
std::vector<Renderer*> RenderList::VisibleTo(const Camera& cam) const {
  Matrix4x4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
  std::vector<Renderer*> out;
  for (const FrameRenderer& f : renderers_)
    if (cam.Sees(f.layer) && InView(vp, f.bounds)) out.push_back(f.renderer);
  return out;
}

std::vector<Renderer*> RenderList::Visible(const Camera& cam) {
  RenderList list;
  list.Gather();
  return list.VisibleTo(cam);
}

namespace {
// The line and particle materials are made on first use and shared by the renderers that lack one.
// Their statics keep them alive after the returned pointer is gone, which matters because the sort
// keys store only the plain pointer.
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

void RenderList::ItemsFor(const Camera& cam, std::vector<DrawItem>& items) const {
  items.clear();
  Vector3 eye = cam.transform()->position();
  Matrix4x4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
  const PixelViewport view = ViewportOf(cam);
  const bool pixels = PixelCentreCulling();
  // What is seen becomes small sort keys first (an item per material slot); the items are made once,
  // in order.
  auto& keys = sortKeys_;
  // The scratch vector keeps its storage between cameras. It is written although the method is
  // const, so two threads must not call ItemsFor on the same list at once.
  keys.clear();
  for (size_t i = 0; i < cull_.size(); ++i) {
    const Cull& c = cull_[i];
    if (!cam.Sees(c.layer) || !InView(vp, c.bounds)) continue;
    if (pixels && c.mesh && !CoversPixelCentre(vp, c.bounds, view)) continue;
    Renderer* r = renderers_[i].renderer;
    const float distance = Vector3::Distance(eye, c.bounds.center);
    // A renderer without materials still gets one slot, which the default material then fills, as
    // it does for a null slot.
    size_t slots = std::max<size_t>(r->sharedMaterials.size(), 1);
    for (size_t k = 0; k < slots; ++k) {
      Material* m = k < r->sharedMaterials.size() ? r->sharedMaterials[k].get() : nullptr;
      if (!m) m = DefaultFor(r).get();
      keys.push_back({m->renderQueue(), m->shader().get(), m, r->sortingOrder, distance, (uint32_t)i});
    }
  }
  const auto& queued = Graphics::queued();
  for (size_t i = 0; i < queued.size(); ++i) {
    const QueuedMesh& q = queued[i];
    if (!q.mesh || !cam.Sees(q.layer)) continue;
    // A queued mesh without a camera is meant for every camera.
    if (q.camera && q.camera != &cam) continue;
    const Bounds b = q.mesh->bounds().Transformed(q.matrix);
    if (!InView(vp, b) || (pixels && !CoversPixelCentre(vp, b, view))) continue;
    Material* m = q.material ? q.material.get() : Material::Missing().get();
    // Queued meshes count on after the renderers: with 5 gathered renderers, the queued mesh at
    // index 2 gets source 7. Their sorting order is 0.
    keys.push_back({m->renderQueue(), m->shader().get(), m, 0,
                    Vector3::Distance(eye, q.matrix.MultiplyPoint3x4(q.mesh->bounds().center)),
                    (uint32_t)(renderers_.size() + i)});
  }
  auto transparent = [](const SortKey& k) { return k.queue >= RenderQueue::AlphaTest + 50; };
  // The sort is stable, so full ties keep gathering order, with queued meshes last. Opaque keys
  // compare shader and material by address, which groups equal ones but gives the groups no
  // meaningful order. Among transparent keys of one queue, sorting order 0 at distances 10 and 4
  // draws 10 first, and sorting order 1 at distance 20 comes after both.
  std::stable_sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
    const bool ta = transparent(a), tb = transparent(b);
    if (ta != tb) return tb;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (!ta) {
      if (a.shader != b.shader) return a.shader < b.shader;
      return a.material < b.material;
    }
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.distance > b.distance;
  });
  items.reserve(keys.size());
  for (const SortKey& k : keys) {
    DrawItem it;
    // Undoes the numbering of source; the renderer stays null for a queued mesh.
    if (k.source < renderers_.size()) {
      const FrameRenderer& f = renderers_[k.source];
      it.renderer = f.renderer;
      it.mesh = f.mesh;
      it.matrix = f.matrix;
      it.unsetMainTexture = f.unsetMainTexture;
    } else {
      const QueuedMesh& q = queued[k.source - renderers_.size()];
      it.mesh = q.mesh.get();
      it.matrix = q.matrix;
    }
    it.material = k.material;
    it.queue = k.queue;
    it.distance = k.distance;
    items.push_back(it);
  }
}

// The items do not point into the temporary list, so they outlive it, though not the renderers,
// meshes and materials they name.
std::vector<DrawItem> RenderList::Build(const Camera& cam) {
  RenderList list;
  list.Gather();
  std::vector<DrawItem> items;
  list.ItemsFor(cam, items);
  return items;
}

std::vector<Camera*> RenderList::CameraOrder() {
  std::vector<Camera*> cams = Camera::allCameras();
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
    bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
    // The target texture outranks depth: a camera with a texture and depth 5 comes before a window
    // camera with depth -1. Equal depths keep the order of allCameras.
    if (ta != tb) return ta;
    return a->depth < b->depth;
  });
  return cams;
}

}  // namespace eng
