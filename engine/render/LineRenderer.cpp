/*
 * Turns a list of points into camera-facing triangles. WorldPositions resolves the object's space
 * and the closing point, and both bounds and BuildGeometry start from its result, so culling and
 * drawing agree on the shape. BuildRibbon keeps no state and appends to the geometry it is given.
 */
#include "engine/render/LineRenderer.h"

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"

namespace eng {

ENG_REGISTER(LineRenderer, Renderer) {
  t.field("positions", &LineRenderer::positions)
      .field("startWidth", &LineRenderer::startWidth)
      .field("endWidth", &LineRenderer::endWidth)
      .field("widthMultiplier", &LineRenderer::widthMultiplier)
      .field("startColor", &LineRenderer::startColor)
      .field("endColor", &LineRenderer::endColor)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("loop", &LineRenderer::loop)
      .field("textureMode", &LineRenderer::textureMode);
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  // Setting a point never lengthens the line; the count has to be raised first.
  if (index < 0 || index >= (int)positions.size()) {
    Log::Error(Format("LineRenderer on '%s': SetPosition(%d) out of range (%d points)", name().c_str(), index,
                      (int)positions.size()));
    return;
  }
  positions[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  // A bad index quietly reads as the origin, unlike SetPosition, which logs.
  return index >= 0 && index < (int)positions.size() ? positions[index] : Vector3{};
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  std::vector<Vector3> out = positions;
  if (!useWorldSpace && transform()) {
    Matrix4x4 m = transform()->localToWorldMatrix();
    for (auto& p : out) p = m.MultiplyPoint3x4(p);
  }
  // Closing needs three points, since with two it would only retrace the same segment. It runs
  // after the transform so the copy is in world space too.
  if (loop && out.size() > 2) out.push_back(out[0]);
  return out;
}

Bounds LineRenderer::bounds() const {
  std::vector<Vector3> pts = WorldPositions();
  if (pts.empty()) return Renderer::bounds();
  // Starts at the first point rather than the origin, which would otherwise be included in the
  // box.
  Bounds b(pts[0], Vector3::zero());
  for (auto& p : pts) b.Encapsulate(p);
  // The ribbon turns with the camera, so half the larger width is added on each axis. Widths 1 and
  // 2 with multiplier 1 pad by 1.
  float w = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
  b.extents += Vector3::one() * w;
  return b;
}

void LineRenderer::BuildGeometry(const Vector3& cam, const Vector3& camUp, DynamicGeometry& out) const {
  BuildRibbon(WorldPositions(), startWidth * widthMultiplier, endWidth * widthMultiplier, startColor, endColor,
              textureMode, cam, camUp, out);
}

void LineRenderer::BuildRibbon(const std::vector<Vector3>& pts, float startWidth, float endWidth, const Color& startColor,
                               const Color& endColor, LineTextureMode textureMode, const Vector3& cam,
                               const Vector3& camUp, DynamicGeometry& out) {
  if (pts.size() < 2) return;
  std::vector<float> along(pts.size(), 0.0f);
  for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vector3::Distance(pts[i - 1], pts[i]);
  // When all points coincide the length is 0; dividing by 1 instead leaves f at 0 for each point.
  float total = along.back() > 1e-6f ? along.back() : 1.0f;
  // out may already hold other geometry, so the new indices are offset by its vertex count.
  uint32_t base = (uint32_t)out.vertices.size();
  for (size_t i = 0; i < pts.size(); ++i) {
    // Uses the neighbours on both sides, which smooths the corners; the end points use their
    // single neighbour.
    Vector3 tangent = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
    Vector3 toCam = cam - pts[i];
    Vector3 side = Vector3::Cross(tangent, toCam).normalized();
    // The cross product vanishes where the line points straight at the camera or the neighbours
    // coincide. The camera's up is tried next, then a fixed axis, so the ribbon keeps its width.
    if (side.sqrMagnitude() == 0) side = Vector3::Cross(tangent, camUp).normalized();
    if (side.sqrMagnitude() == 0) side = Vector3::right();
    float f = along[i] / total;
    float half = Mathf::LerpUnclamped(startWidth, endWidth, f) * 0.5f;
    Color c = Color::Lerp(startColor, endColor, f);
    float u = textureMode == LineTextureMode::Stretch ? f : along[i];
    out.vertices.push_back({pts[i] - side * half, {u, 0}, c});
    out.vertices.push_back({pts[i] + side * half, {u, 1}, c});
  }
  for (uint32_t i = 0; i + 1 < pts.size(); ++i) {
    // Each point added two vertices, the −side one first. For base 0 and i = 0 the triangles are
    // 0, 1, 3 and 0, 3, 2.
    uint32_t a = base + 2 * i;
    out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

}  // namespace eng
