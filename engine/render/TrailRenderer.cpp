#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace eng {

ENG_REGISTER(TrailRenderer, Renderer) {
  t.field("time", &TrailRenderer::time)
      .field("startWidth", &TrailRenderer::startWidth)
      .field("endWidth", &TrailRenderer::endWidth)
      .field("startColor", &TrailRenderer::startColor)
      .field("endColor", &TrailRenderer::endColor)
      .field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .field("emitting", &TrailRenderer::emitting);
}

// Only the picture shows a trail: in frames nobody draws it stands as it is, and the first drawn
// frame drops what has grown old meanwhile.
void TrailRenderer::LateUpdate() {
  if (!RenderSystem::drawing()) return;
  float now = Time::time;
  auto old = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born < time; });
  points_.erase(points_.begin(), old);
  if (!emitting) return;
  Vector3 here = transform()->position();
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return Renderer::bounds();
  Bounds b(points_[0].position, Vector3::zero());
  for (const Point& p : points_) b.Encapsulate(p.position);
  b.extents += Vector3::one() * (std::max(startWidth, endWidth) * 0.5f);
  return b;
}

void TrailRenderer::BuildGeometry(const Vector3& cam, const Vector3& camUp, DynamicGeometry& out) const {
  if (points_.size() < 2) return;
  // Drawn as a line from the newest point to the oldest, so "start" is at the object.
  std::vector<Vector3> pts;
  pts.reserve(points_.size());
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) pts.push_back(it->position);
  LineRenderer::BuildRibbon(pts, startWidth, endWidth, startColor, endColor, LineTextureMode::Stretch, cam, camUp, out);
}

}  // namespace eng
