/*
 * Describes a convex hull from the component's own points or, failing those, from points fetched
 * through one provider shared by all mesh colliders.
 */
#include "engine/physics/MeshCollider.h"

namespace eng {

namespace {
MeshCollider::PointProvider& provider() {
  static MeshCollider::PointProvider p;
  return p;
}
}  // namespace

ENG_REGISTER(MeshCollider, Collider) {
  t.field("convex", &MeshCollider::convex);
  t.field("points", &MeshCollider::points);
}

void MeshCollider::SetPointProvider(PointProvider p) { provider() = std::move(p); }

void MeshCollider::Refresh() {
  ++version_;
  fetched_ = false;
}

ColliderShape MeshCollider::Describe() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Convex;
  const std::vector<Vector3>* pts = &points;
  if (points.empty()) {
    // The provider is asked once per Refresh, not every step: meshes rarely change.
    if (!fetched_ && provider()) {
      provided_ = provider()(*this);
      fetched_ = true;
    }
    pts = &provided_;
  }
  s.points = pts;
  // Mixes in the count so that adding or removing points shows without Refresh(): version 1 with 8
  // points gives 1000011, with 9 points 1000012.
  s.pointsVersion = version_ * 1000003u + pts->size();
  return s;
}

}  // namespace eng
