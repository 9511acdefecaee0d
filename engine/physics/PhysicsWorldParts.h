// What the three parts of the physics world share: membership and the step (PhysicsWorld.cpp),
// contacts (PhysicsContacts.cpp) and queries (PhysicsQueries.cpp). Internal to the physics module.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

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

// A collider's broadphase leaf names the collider's object in its proxy's filter fields, which
// nothing reads (the pair filter below makes every decision), so that a query walking the tree can
// turn down a leaf on another layer, or one whose own box (Bullet's, kept with the leaf's) it
// misses, without leaving the leaf's proxy. A leaf that names none (a dynamic body's) is looked at
// in full.
inline void NameOwner(btBroadphaseProxy* leaf, const GameObject* owner) {
  const auto bits = reinterpret_cast<uintptr_t>(owner);
  leaf->m_collisionFilterGroup = static_cast<int>(static_cast<uint32_t>(bits));
  leaf->m_collisionFilterMask = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(bits) >> 32));
}
inline const GameObject* NamedOwner(const btBroadphaseProxy* leaf) {
  if (leaf->m_collisionFilterGroup == -1 && leaf->m_collisionFilterMask == -1) return nullptr;  // as Bullet made it
  const uint64_t bits = static_cast<uint64_t>(static_cast<uint32_t>(leaf->m_collisionFilterMask)) << 32 |
                        static_cast<uint32_t>(leaf->m_collisionFilterGroup);
  return reinterpret_cast<const GameObject*>(static_cast<uintptr_t>(bits));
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
// It also counts every change of its leaves (one comes or goes or takes a new box), so that what
// is built from them knows when it is stale.
class Broadphase : public btDbvtBroadphase {
 public:
  const PhysicsWorld* world = nullptr;
  uint64_t changes = 0;
  void setAabb(btBroadphaseProxy* p, const btVector3& lo, const btVector3& hi, btDispatcher* d) override {
    ++changes;
    if (world->PairsPossible()) return btDbvtBroadphase::setAabb(p, lo, hi, d);
    m_deferedcollide = true;  // the pair search is left to a step that never does it
    btDbvtBroadphase::setAabb(p, lo, hi, d);
    m_deferedcollide = false;
  }
  btBroadphaseProxy* createProxy(const btVector3& lo, const btVector3& hi, int shapeType, void* user, int group,
                                 int mask, btDispatcher* d) override {
    ++changes;
    return btDbvtBroadphase::createProxy(lo, hi, shapeType, user, group, mask, d);
  }
  void destroyProxy(btBroadphaseProxy* p, btDispatcher* d) override {
    ++changes;
    btDbvtBroadphase::destroyProxy(p, d);
  }
  // setAabb with the same outcome, cheaper for a leaf of the moving set whose new box meets its own.
  void MoveLeaf(btBroadphaseProxy* p, const btVector3& lo, const btVector3& hi, btDispatcher* d);
};

// A collider's broadphase box where its object now stands, padded as Bullet pads it; the extent
// it reads is kept from the shape when the shape is built.
void KeepBoxExtent(ColliderProxy& p);
void ColliderBox(const ColliderProxy& p, btVector3& lo, btVector3& hi);

// The boxes of the leaves that name their collider's object, side by side (one array per bound and
// axis, padded to a multiple of four), as of `builtAt` in the broadphase's changes: a long ray
// crosses much of a crowd, and testing every box in a row costs less than walking the tree to the
// same boxes. Built again on the first long ray after a change.
struct LeafBoxes {
  // Leaves in the trees' order, which keeps neighbours together, go in groups under the box around
  // them: a ray that misses a group's box misses every box in it.
  static constexpr size_t kGroup = 8;
  uint64_t builtAt = ~uint64_t{0};
  size_t count = 0, groups = 0;
  bool finite = true;                         // every bound is a number
  std::vector<float> lo[3], hi[3];            // padded to whole groups
  std::vector<float> groupLo[3], groupHi[3];  // padded to a multiple of four groups
  std::vector<const btBroadphaseProxy*> leaves;
  struct Candidate {
    float t;
    uint32_t at;
  };
  std::vector<Candidate> candidates;  // a ray's, kept for the next one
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
  physics_parts::LeafBoxes leafBoxes;

  explicit Bullet(const PhysicsWorld* w) {
    filter.world = w;
    broadphase.world = w;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, 0, 0));  // gravity is added per body, as a force
    world.setForceUpdateAllAabbs(false);   // static colliders are updated when they move
  }
};

}  // namespace eng
