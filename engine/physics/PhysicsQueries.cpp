// Queries: rays and overlaps against the colliders in the world.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldParts.h"
#include "engine/scene/GameObject.h"

namespace eng {

using namespace physics_parts;

namespace {

struct RayCallback : btBroadphaseRayCallback {
  Vector3 origin, dir;
  float maxDistance;
  int mask;
  bool triggers;
  bool all;
  struct Hit {
    ColliderProxy* proxy;
    float distance;
    Vector3 normal;
  };
  std::vector<Hit> hits;
  Hit best{nullptr, 0, {}};

  RayCallback(const Vector3& o, const Vector3& d, float len, int m, bool t, bool a)
      : origin(o), dir(d), maxDistance(len), mask(m), triggers(t), all(a) {
    btVector3 bd = ToBt(d);
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = bd[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / bd[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = len;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    ColliderProxy* p = AsProxy(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!p || !((mask >> (p->owner->layer & 31)) & 1)) return true;
    Collider* c = p->collider.get();
    if (!c || (c->isTrigger && !triggers)) return true;
    float limit = all || !best.proxy ? maxDistance : best.distance;
    float t;
    Vector3 n;
    if (!ShapeMath::Ray(p->world, origin, dir, limit, t, n)) return true;
    if (all) {
      hits.push_back({p, t, n});
    } else if (!best.proxy || t < best.distance || (t == best.distance && p->serial < best.proxy->serial)) {
      best = {p, t, n};
    }
    return true;
  }
};

struct AabbCallback : btBroadphaseAabbCallback {
  std::vector<ColliderProxy*> found;
  bool process(const btBroadphaseProxy* proxy) override {
    if (ColliderProxy* p = AsProxy(static_cast<const btCollisionObject*>(proxy->m_clientObject))) found.push_back(p);
    return true;
  }
};

// Walks the broadphase trees nearer boxes first and, for a nearest-hit ray, stops descending into
// boxes that begin beyond the best hit so far: in a crowd a long ray crosses most of the leaves,
// and Bullet's own walk keeps its length fixed. The skipped boxes begin past the best hit by more
// than the rounding between a box and the shape inside it, so the chosen hit is the same.
void CastThrough(const btDbvt& tree, const btVector3& from, float length, RayCallback& cb) {
  if (!tree.m_root) return;
  // Each visit pushes at most one more entry than it pops, so the stack never holds more than the
  // tree is deep, plus one; a tree deeper than this (its balance gone) spills into the vector.
  constexpr size_t kInline = 96;
  std::pair<const btDbvtNode*, float> held[kInline];
  std::vector<std::pair<const btDbvtNode*, float>> spill;
  size_t depth = 0;
  auto push = [&](const btDbvtNode* n, float t) {
    if (depth < kInline) held[depth] = {n, t};
    else if (depth - kInline < spill.size()) spill[depth - kInline] = {n, t};
    else spill.push_back({n, t});
    ++depth;
  };
  auto pop = [&] {
    --depth;
    return depth < kInline ? held[depth] : spill[depth - kInline];
  };
  auto entry = [&](const btDbvtNode* n, float limit, float& t) {
    const btVector3 bounds[2] = {n->volume.Mins(), n->volume.Maxs()};
    return btRayAabb2(from, cb.m_rayDirectionInverse, cb.m_signs, bounds, t, 0, limit);
  };
  auto limit = [&] { return cb.all || !cb.best.proxy ? length : cb.best.distance * 1.001f + 1e-3f; };
  float t0;
  if (entry(tree.m_root, length, t0)) push(tree.m_root, t0);
  while (depth > 0) {
    auto [node, t] = pop();
    const float lim = limit();
    if (!(t < lim)) continue;
    if (node->isleaf()) {
      cb.process(static_cast<const btBroadphaseProxy*>(node->data));
      continue;
    }
    float ta, tb;
    const bool a = entry(node->childs[0], lim, ta), b = entry(node->childs[1], lim, tb);
    if (a && b) {
      const bool aFirst = ta <= tb;
      push(node->childs[aFirst ? 1 : 0], aFirst ? tb : ta);
      push(node->childs[aFirst ? 0 : 1], aFirst ? ta : tb);
    } else if (a) {
      push(node->childs[0], ta);
    } else if (b) {
      push(node->childs[1], tb);
    }
  }
}

void Cast(btDbvtBroadphase& bp, const Vector3& origin, float length, RayCallback& cb) {
  for (const btDbvt& tree : bp.m_sets) CastThrough(tree, ToBt(origin), length, cb);
}

}  // namespace

// Rays have to end somewhere: past the far corner of everything in the world is far enough.
static float RayLength(btBroadphaseInterface& bp, const Vector3& origin, float maxDistance) {
  btVector3 lo, hi;
  bp.getBroadphaseAabb(lo, hi);
  float far = 0;
  for (int i = 0; i < 8; ++i) {
    btVector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
    far = std::max(far, (corner - ToBt(origin)).length());
  }
  return std::min(maxDistance, far + 1.0f);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, int mask, bool hitTriggers,
                           RaycastHit& hit) {
  hit = RaycastHit{};
  Vector3 d = dir.normalized();
  if (!bullet_ || d.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
  float len = RayLength(bullet_->broadphase, origin, maxDistance);
  RayCallback cb(origin, d, len, mask, hitTriggers, false);
  Cast(bullet_->broadphase, origin, len, cb);
  if (!cb.best.proxy) return false;
  hit.collider = cb.best.proxy->collider;
  hit.distance = cb.best.distance;
  hit.point = origin + d * cb.best.distance;
  hit.normal = cb.best.normal;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance,
                                                 int mask, bool hitTriggers) {
  std::vector<RaycastHit> out;
  Vector3 d = dir.normalized();
  if (!bullet_ || d.sqrMagnitude() == 0 || !(maxDistance > 0)) return out;
  float len = RayLength(bullet_->broadphase, origin, maxDistance);
  RayCallback cb(origin, d, len, mask, hitTriggers, true);
  Cast(bullet_->broadphase, origin, len, cb);
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RayCallback::Hit& a, const RayCallback::Hit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.proxy->serial < b.proxy->serial;
  });
  for (auto& h : cb.hits) {
    RaycastHit r;
    r.collider = h.proxy->collider;
    r.distance = h.distance;
    r.point = origin + d * h.distance;
    r.normal = h.normal;
    out.push_back(r);
  }
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int mask, bool hitTriggers) {
  std::vector<Collider*> out;
  if (!bullet_ || !(radius >= 0)) return out;
  AabbCallback cb;
  btVector3 r(radius, radius, radius);
  bullet_->broadphase.aabbTest(ToBt(center) - r, ToBt(center) + r, cb);
  std::sort(cb.found.begin(), cb.found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  for (ColliderProxy* p : cb.found) {
    if (!((mask >> (p->owner->layer & 31)) & 1)) continue;
    Collider* c = p->collider.get();
    if (!c || (c->isTrigger && !hitTriggers)) continue;
    if (ShapeMath::OverlapsSphere(p->world, center, radius)) out.push_back(c);
  }
  return out;
}

bool PhysicsWorld::ShapeOf(const Collider* c, WorldShape& out, ConvexHull& scratchHull,
                           std::unique_ptr<btCollisionShape>& scratch) {
  if (c->proxy_) {
    out = c->proxy_->world;
    return out.kind != Kind::None;
  }
  ColliderShape d = c->Describe();
  out = WorldShape{};
  ChainPose chain = ChainPose::Of(c->transform());
  if (!ScaleShape(d, chain.lossyScale, out, &scratchHull)) return false;
  if (out.kind == Kind::Convex) {
    scratch = MakeBulletShape(out);
    out.shape = static_cast<const btConvexShape*>(scratch.get());
  }
  PlaceShape(out, chain, d.center);
  return true;
}

}  // namespace eng
