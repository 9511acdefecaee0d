// A convex hull around a set of points. The points come from this component's own `points`, or,
// when that is empty, from the point provider: a hook the render module installs to hand over the
// vertices of the object's mesh, so physics never depends on render. The hull is built when the
// collider enters the world and rebuilt when the scale changes or after Refresh(); changing the
// points in place without Refresh() is seen only if their count changes.
#pragma once
#include <functional>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
  ENG_COMPONENT(MeshCollider)
 public:
  // Only convex hulls are supported; false is accepted (content may say so) and built convex too.
  bool convex = true;
  std::vector<Vector3> points;  // hull points in the object's local space, scene units, before scale

  // Returns the vertices of `collider`'s mesh in its object's local space (empty when it has none).
  using PointProvider = std::function<std::vector<Vector3>(const MeshCollider& collider)>;
  static void SetPointProvider(PointProvider provider);

  // The points or the mesh changed: rebuild the hull at the next physics step.
  void Refresh();

  ColliderShape Describe() const override;

 private:
  mutable std::vector<Vector3> provided_;  // what the provider last returned
  mutable bool fetched_ = false;
  uint64_t version_ = 1;
};

}  // namespace eng
