// Base of the four collider shapes. A collider is in the physics world while its component is
// enabled and its object active: it is added in OnEnable and removed in OnDisable, so queries stop
// seeing it the moment it is deactivated, and the triggers it was inside report their exit then.
// It belongs to the nearest enabled Rigidbody up its parent chain (a body made of several colliders
// is one compound); without one it is a static collider that still follows its transform every
// physics step. Sizes are in the object's local space and scaled by the transform's lossy scale.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace eng {

class Rigidbody;
struct ColliderProxy;

// A collider's shape in its object's local space, before scale: what the physics world builds from.
struct ColliderShape {
  enum class Kind { None, Sphere, Box, Capsule, Convex };
  Kind kind = Kind::None;
  Vector3 center;                              // scene units, local
  Vector3 size;                                // box: full edge lengths, scene units
  float radius = 0;                            // sphere, capsule: scene units
  float height = 0;                            // capsule: full length, caps included, scene units
  int direction = 1;                           // capsule: axis 0 = x, 1 = y, 2 = z
  const std::vector<Vector3>* points = nullptr;  // convex: hull points, local
  uint64_t pointsVersion = 0;                  // convex: changes whenever the points do

  // Field by field, numbers as numbers (0 and -0 alike, a NaN like nothing).
  bool Same(const ColliderShape& o) const {
    return kind == o.kind && center.x == o.center.x && center.y == o.center.y && center.z == o.center.z &&
           size.x == o.size.x && size.y == o.size.y && size.z == o.size.z && radius == o.radius && height == o.height &&
           direction == o.direction && points == o.points && pointsVersion == o.pointsVersion;
  }
};

class Collider : public Component {
  ENG_COMPONENT(Collider)
 public:
  ~Collider() override;

  bool isTrigger = false;  // reports overlaps (enter / stay / exit) instead of touching

  // The nearest enabled Rigidbody on this object or above it; nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;
  // The point on or inside this collider nearest to `position` (world space); `position` itself
  // when it lies inside.
  Vector3 ClosestPoint(const Vector3& position) const;

  virtual ColliderShape Describe() const = 0;
  // Whether Describe() would give a shape the Same as `s`; the physics world asks every step.
  virtual bool Describes(const ColliderShape& s) const { return s.Same(Describe()); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;

 private:
  friend class PhysicsWorld;
  ColliderProxy* proxy_ = nullptr;  // set while the collider is in the physics world
};

}  // namespace eng
