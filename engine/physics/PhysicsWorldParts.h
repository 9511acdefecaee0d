// What the three parts of the physics world share: membership and the step (PhysicsWorld.cpp),
// contacts (PhysicsContacts.cpp) and queries (PhysicsQueries.cpp). Internal to the physics module.
#pragma once
#include <memory>

#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace physics_parts {

using Kind = ColliderShape::Kind;
using Mode = ColliderProxy::Mode;

constexpr int kShapeTag = 0x5048;          // user index of the shapes this module makes
constexpr float kContactSlop = 0.01f;      // scene units: contacts this far apart already count as touching

inline ColliderProxy* AsProxy(const btCollisionObject* o) {
  return o && o->getUserIndex() == (int)PhysicsEntry::Collider ? static_cast<ColliderProxy*>(o->getUserPointer())
                                                                : nullptr;
}
inline BodyRecord* AsBody(const btCollisionObject* o) {
  return o && o->getUserIndex() == (int)PhysicsEntry::Body ? static_cast<BodyRecord*>(o->getUserPointer()) : nullptr;
}
inline ColliderProxy* AsProxy(const btCollisionShape* s) {
  return s && s->getUserIndex() == kShapeTag ? static_cast<ColliderProxy*>(s->getUserPointer()) : nullptr;
}

struct PairFilter : btOverlapFilterCallback {
  const PhysicsWorld* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return world->WantsPair(static_cast<const btCollisionObject*>(a->m_clientObject),
                            static_cast<const btCollisionObject*>(b->m_clientObject));
  }
};

// A leaf that moves out of its padding looks for new pairs in both trees, and in a crowd that
// costs more than anything else in the step; while the world wants no pair at all the search is
// skipped (the leaf still moves, so queries see it where it is).
class Broadphase : public btDbvtBroadphase {
 public:
  const PhysicsWorld* world = nullptr;
  void setAabb(btBroadphaseProxy* p, const btVector3& lo, const btVector3& hi, btDispatcher* d) override {
    if (world->PairsPossible()) return btDbvtBroadphase::setAabb(p, lo, hi, d);
    m_deferedcollide = true;  // the pair search is left to a step that never does it
    btDbvtBroadphase::setAabb(p, lo, hi, d);
    m_deferedcollide = false;
  }
};

// Only pairs that involve a dynamic body go through Bullet's narrow phase; trigger pairs are tested
// with plain math after the step.
class Dispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!AsBody(a) && !AsBody(b)) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

// The size part of a world shape: what `d` becomes under `scale`. Convex hulls are built into `hull`.
bool ScaleShape(const ColliderShape& d, const Vector3& scale, WorldShape& ws, ConvexHull* hull);
std::unique_ptr<btCollisionShape> MakeBulletShape(const WorldShape& ws);
// Where the collider is: a hull sits on its object's origin, the other shapes on their centre.
void PlaceShape(WorldShape& ws, const ChainPose& c, const Vector3& center);

}  // namespace physics_parts

struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration config;
  physics_parts::Dispatcher dispatcher{&config};
  physics_parts::Broadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  physics_parts::PairFilter filter;

  explicit Bullet(const PhysicsWorld* w) {
    filter.world = w;
    broadphase.world = w;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, 0, 0));  // gravity is added per body, as a force
    world.setForceUpdateAllAabbs(false);   // static colliders are updated when they move
  }
};

}  // namespace eng
