// What the three parts of the physics world share: membership and the step (PhysicsWorld.cpp),
// contacts (PhysicsContacts.cpp) and queries (PhysicsQueries.cpp). Internal to the physics module.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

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
  uint64_t comings = 0;  // leaves that came or went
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
    ++comings;
    return btDbvtBroadphase::createProxy(lo, hi, shapeType, user, group, mask, d);
  }
  void destroyProxy(btBroadphaseProxy* p, btDispatcher* d) override {
    ++changes;
    ++comings;
    btDbvtBroadphase::destroyProxy(p, d);
  }
  // setAabb with the same outcome, cheaper for a leaf of the moving set whose new box meets its own.
  // `lo` is nowhere above `hi` (NaNs aside), as in every box ColliderBox gives.
  void MoveLeaf(btBroadphaseProxy* p, const btVector3& lo, const btVector3& hi, btDispatcher* d);
};

// The box around both of the broadphase's trees, as its getBroadphaseAabb gives it, without the call.
inline void WorldBounds(const Broadphase& bp, btVector3& lo, btVector3& hi) {
  const btDbvtNode* a = bp.m_sets[0].m_root;
  const btDbvtNode* b = bp.m_sets[1].m_root;
  if (a && b) {
    btDbvtVolume both;
    Merge(a->volume, b->volume, both);
    lo = both.Mins();
    hi = both.Maxs();
  } else if (a || b) {
    lo = (a ? a : b)->volume.Mins();
    hi = (a ? a : b)->volume.Maxs();
  } else {
    lo = hi = btVector3(0, 0, 0);
  }
}

// A collider's broadphase box where its object now stands, padded as Bullet pads it; the extent
// it reads is kept from the shape when the shape is built.
void KeepBoxExtent(ColliderProxy& p);
void ColliderBox(const ColliderProxy& p, btVector3& lo, btVector3& hi);

// A step of Bullet's world while it holds no dynamic body, with the same outcome: every object in it
// is then a sleeping static or kinematic collider, which the step neither moves, solves nor wakes,
// so all that is left of it is the broadphase's round (the pair search, the moving and fixed sets,
// the tree's upkeep).
void StepWithoutBodies(btDiscreteDynamicsWorld& world);

// The leaves that name their collider's object, as of `builtAt` in the broadphase's changes. Their
// boxes go in a row (one array per bound and axis, in the trees' order, which keeps neighbours
// together, and in groups of eight under the box around them): through a few hundred of them,
// testing every box costs less than any walk. Past that, a tree of four-way nodes, each holding
// its children's boxes side by side, lets a long ray look at nearer boxes first and leave out those
// past its best hit, so it costs what it crosses, not what the world holds. While no leaf comes or
// goes the row keeps its order and the tree its shape, and only their boxes are read again; they
// are gathered anew every so often as the leaves move apart.
struct LeafBoxes {
  static constexpr size_t kGroup = 8;
  static constexpr size_t kTreeFrom = 256;                   // leaves; fewer are tested in the row
  static constexpr int kRefits = 8;                          // between builds of the tree
  uint64_t builtAt = ~uint64_t{0}, shapedAt = ~uint64_t{0};  // in changes; in comings
  int refits = 0;
  std::vector<const btBroadphaseProxy*> leaves;
  std::vector<const GameObject*> owners;  // each leaf's
  bool finite = true;                     // every bound is a number

  struct Node {
    float box[2][3][4];  // [low, high][axis][child]
    int32_t child[4];    // a node's index, or ~ a leaf's
    unsigned used;       // a bit per child
  };
  std::vector<Node> nodes;  // each after the nodes under it
  struct Centre {
    float at[3];  // twice the box's centre
    uint32_t leaf;
  };
  std::vector<Centre> centres;  // the leaves as the tree is built over them
  struct Step {
    float t;  // where the ray enters the box
    int32_t ref;
  };

  uint64_t rowAt = ~uint64_t{0};
  size_t count = 0, groups = 0;
  std::vector<float> lo[3], hi[3];            // padded to whole groups
  std::vector<float> groupLo[3], groupHi[3];  // padded to a multiple of eight groups
  // The bounds nearer and farther along a ray, for each way it may point (a bit per axis it runs
  // down), set with the arrays.
  struct Sides {
    const float* near[3];
    const float* far[3];
  };
  Sides rowSides[8], groupSides[8];
  struct Candidate {
    float t;
    uint32_t at;
  };
  std::vector<Candidate> candidates;  // a ray's, kept for the next one
  std::vector<const btBroadphaseProxy*> arranged;  // the row's leaves being put in order
};

// Tests set this to send every long ray through the row, to hold the tree to it.
inline bool longRaysInRowForTests = false;
// And this to test the row four boxes at a time where the CPU could take eight, to hold the one to
// the other.
inline bool fourLanesForTests = false;
// And this to send every ray through Bullet's trees, to hold the row to them.
inline bool raysThroughTreesForTests = false;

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
// Whether a component of `a` differs from `b`'s as `!=` tells it (a NaN always differs, zeros of
// either sign never), the four in one compare.
inline bool Turned(const Quaternion& a, const Quaternion& b) {
#if defined(__SSE2__)
  __m128 va, vb;
  static_assert(sizeof a == sizeof va);
  std::memcpy(&va, &a, sizeof va);
  std::memcpy(&vb, &b, sizeof vb);
  return _mm_movemask_ps(_mm_cmpneq_ps(va, vb)) != 0;
#else
  return a.x != b.x || a.y != b.y || a.z != b.z || a.w != b.w;
#endif
}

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
