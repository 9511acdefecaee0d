#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldParts.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

// Membership and the step; contacts and queries live in their own files.
namespace eng {

using namespace physics_parts;

namespace {

bool ChildPairCallback(const btCollisionShape* a, const btCollisionShape* b) {
  return PhysicsWorld::Get().WantsChildPair(a, b);
}

bool MaskCollides(const uint32_t rows[32], uint32_t a, uint32_t b) {
  for (int i = 0; i < 32; ++i)
    if (((a >> i) & 1u) && (rows[i] & b)) return true;
  return false;
}

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool SameScale(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

namespace physics_parts {

bool ScaleShape(const ColliderShape& d, const Vector3& scale, WorldShape& ws, ConvexHull* hull) {
  Vector3 s = Abs(scale);
  ws.kind = d.kind;
  switch (d.kind) {
    case Kind::Sphere:
      ws.radius = std::fabs(d.radius) * std::max({s.x, s.y, s.z});
      return true;
    case Kind::Box:
      ws.halfExtents = Vector3::Scale(Abs(d.size), s) * 0.5f;
      return true;
    case Kind::Capsule: {
      int axis = std::clamp(d.direction, 0, 2);
      float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
      ws.axis = axis;
      ws.radius = std::fabs(d.radius) * across;
      ws.halfSegment = std::max(0.0f, std::fabs(d.height) * s[axis] * 0.5f - ws.radius);
      return true;
    }
    case Kind::Convex: {
      if (!d.points || !hull) break;
      std::vector<Vector3> pts;
      pts.reserve(d.points->size());
      for (auto& p : *d.points) pts.push_back(Vector3::Scale(p, scale));
      if (!ShapeMath::BuildHull(pts, *hull)) break;
      ws.hull = hull;
      return true;
    }
    case Kind::None:
      break;
  }
  ws.kind = Kind::None;
  return false;
}

std::unique_ptr<btCollisionShape> MakeBulletShape(const WorldShape& ws) {
  std::unique_ptr<btCollisionShape> shape;
  switch (ws.kind) {
    case Kind::Sphere:
      shape = std::make_unique<btSphereShape>(ws.radius);
      break;
    case Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(ws.halfExtents));
      box->setMargin(0);  // exact edges: the plain-math tests and Bullet must agree
      shape = std::move(box);
      break;
    }
    case Kind::Capsule:
      if (ws.axis == 0) shape = std::make_unique<btCapsuleShapeX>(ws.radius, 2 * ws.halfSegment);
      else if (ws.axis == 2) shape = std::make_unique<btCapsuleShapeZ>(ws.radius, 2 * ws.halfSegment);
      else shape = std::make_unique<btCapsuleShape>(ws.radius, 2 * ws.halfSegment);
      break;
    case Kind::Convex: {
      auto hull = std::make_unique<btConvexHullShape>();
      for (auto& v : ws.hull->vertices) hull->addPoint(ToBt(v), false);
      hull->recalcLocalAabb();
      hull->setMargin(0);
      shape = std::move(hull);
      break;
    }
    case Kind::None:
      break;
  }
  return shape;
}

void KeepBoxExtent(ColliderProxy& p) {
  if (!p.shape) return;
  if (p.kind == Kind::Box) {
    const float m = p.shape->getMargin();
    p.boxExtent = static_cast<const btBoxShape*>(p.shape.get())->getHalfExtentsWithoutMargin() + btVector3(m, m, m);
  } else if (p.kind == Kind::Sphere) {
    const float m = p.shape->getMargin();
    p.boxExtent = btVector3(m, m, m);
  }
}

namespace {

// The box the shape's getAabb gives, and the padding updateSingleAabb adds, with the same
// operations in the same order; boxes and spheres, which are most colliders, without a call.
inline void BoxOf(const ColliderProxy& p, btVector3& lo, btVector3& hi) {
  const btTransform& t = p.object->getWorldTransform();
  if (p.kind == Kind::Box) {
    const btMatrix3x3 b = t.getBasis().absolute();
    const btVector3 extent = p.boxExtent.dot3(b[0], b[1], b[2]);
    lo = t.getOrigin() - extent;
    hi = t.getOrigin() + extent;
  } else if (p.kind == Kind::Sphere) {
    lo = t.getOrigin() - p.boxExtent;
    hi = t.getOrigin() + p.boxExtent;
  } else {
    p.shape->getAabb(t, lo, hi);
  }
  const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= pad;
  hi += pad;
}

// The stage lists of btDbvtBroadphase, as it keeps them.
inline void StageRemove(btDbvtProxy* item, btDbvtProxy*& list) {
  if (item->links[0]) item->links[0]->links[1] = item->links[1];
  else list = item->links[1];
  if (item->links[1]) item->links[1]->links[0] = item->links[0];
}
inline void StageAppend(btDbvtProxy* item, btDbvtProxy*& list) {
  item->links[0] = nullptr;
  item->links[1] = list;
  if (list) list->links[0] = item;
  list = item;
}

// A leaf of the moving set whose new box still meets its volume is moved as
// btDbvtBroadphase::setAabb moves it, without its calls: a box inside the padded volume leaves the
// tree as it is; one outside it is padded ahead of the move and refitted, and (while the world
// wants no pair, so setAabb would leave the pair search to a step that never does it) the leaf
// just needs cleaning up after. It then goes to the front of the current stage with its new box.
// Every other case is left to setAabb itself. A box whose low corner is nowhere above its high one
// (as every collider box) meets the volume it lies in, so that is asked only of one that does not.
inline void Move(Broadphase& bp, btBroadphaseProxy* absproxy, const btVector3& lo, const btVector3& hi,
                 btDispatcher* d) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  if (proxy->stage == btDbvtBroadphase::STAGECOUNT) return bp.setAabb(absproxy, lo, hi, d);
  const bool inPadding = proxy->leaf->volume.Contain(box);
  if (!inPadding && (!Intersect(proxy->leaf->volume, box) || bp.world->PairsPossible()))
    return bp.setAabb(absproxy, lo, hi, d);
  ++bp.changes;
  ++bp.m_updates_call;
  if (!inPadding) {
    const btVector3 delta = lo - proxy->m_aabbMin;
    btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * bp.m_prediction);
    if (delta[0] < 0) velocity[0] = -velocity[0];
    if (delta[1] < 0) velocity[1] = -velocity[1];
    if (delta[2] < 0) velocity[2] = -velocity[2];
    // btDbvt::update with a velocity, past its test of the volume, which failed above.
    box.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
    box.SignedExpand(velocity);
    bp.m_sets[0].update(proxy->leaf, box);
    ++bp.m_updates_done;
    bp.m_needcleanup = true;
  }
  StageRemove(proxy, bp.m_stageRoots[proxy->stage]);
  proxy->m_aabbMin = lo;
  proxy->m_aabbMax = hi;
  proxy->stage = bp.m_stageCurrent;
  StageAppend(proxy, bp.m_stageRoots[bp.m_stageCurrent]);
}

}  // namespace

void ColliderBox(const ColliderProxy& p, btVector3& lo, btVector3& hi) { BoxOf(p, lo, hi); }

void StepWithoutBodies(btDiscreteDynamicsWorld& world) { world.computeOverlappingPairs(); }

void Broadphase::MoveLeaf(btBroadphaseProxy* p, const btVector3& lo, const btVector3& hi, btDispatcher* d) {
  Move(*this, p, lo, hi, d);
}

namespace {
bool PlusZero(const Vector3& v) {
  uint32_t bits[3];
  std::memcpy(bits, &v, sizeof bits);
  return (bits[0] | bits[1] | bits[2]) == 0;
}
// All four below infinity in size, which a NaN is not: one compare for the four.
bool Finite(const Quaternion& q) {
#if defined(__SSE2__)
  __m128 v;
  std::memcpy(&v, &q, sizeof v);
  const __m128 size = _mm_andnot_ps(_mm_set1_ps(-0.0f), v);
  return _mm_movemask_ps(_mm_cmplt_ps(size, _mm_set1_ps(INFINITY))) == 0xf;
#else
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
#endif
}
}  // namespace

void PlaceShape(WorldShape& ws, const ChainPose& c, const Vector3& center) {
  ws.rotation = c.rotation;
  // A shape centred on its object under a finite scale and rotation: the turned zero Point adds is
  // +0 on every axis, so the sum is the object's origin plus +0.
  const Quaternion& q = c.rotation;
  if (ws.kind == Kind::Convex) ws.origin = c.position;
  else if (PlusZero(center) && c.uniformScale > 0 && c.uniformScale < INFINITY && Finite(q))
    ws.origin = c.position + Vector3{};
  else ws.origin = c.Point(center);
  ws.pose = btTransform(ToBt(ws.rotation), ToBt(ws.origin));
}

}  // namespace physics_parts

// Never destroyed: components that outlive a normal shutdown still find it in their destructors.
PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld* w = new PhysicsWorld();
  return *w;
}

PhysicsWorld::PhysicsWorld() { ResetMatrix(); }

void PhysicsWorld::EnsureBullet() {
  if (bullet_) return;
  bullet_ = std::make_unique<Bullet>(this);
  // Leaves stretched ahead of a moving collider by half its size: ships move every step, and
  // without this each move re-inserts the leaf and searches both trees for new pairs.
  bullet_->broadphase.setVelocityPrediction(1.0f);
  gCompoundChildShapePairCallback = &ChildPairCallback;
  gCompoundCompoundChildShapePairCallback = &ChildPairCallback;
}

void PhysicsWorld::MaybeTearDown() {
  if (stepping_ || !bullet_ || !proxies_.empty() || !bodies_.empty()) return;
  bullet_.reset();
  retired_.clear();
  triggers_.clear();
  touching_.clear();
  nextSerial_ = 1;
  kinematicAwake_ = false;
  hearing_ = bodiesInBullet_ = 0;
}

int PhysicsWorld::ObjectCount() const { return bullet_ ? bullet_->world.getNumCollisionObjects() : 0; }

void PhysicsWorld::RetireShape(std::unique_ptr<btCollisionShape> s) {
  if (s) retired_.push_back(std::move(s));
}

// ---- layer matrix ----

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (collide) {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
  matrixDirty_ = true;
}

void PhysicsWorld::ResetMatrix() {
  for (auto& r : rows_) r = 0xffffffffu;
  matrixDirty_ = true;
}

bool PhysicsWorld::WantsPair(const btCollisionObject* oa, const btCollisionObject* ob) const {
  ColliderProxy* pa = AsProxy(oa);
  ColliderProxy* pb = AsProxy(ob);
  if (pa && pb) {
    // Two colliders meet only as a trigger pair, only when at least one of them has a body, and
    // only when someone on either side would hear the calls.
    if (!pa->isTrigger && !pb->isTrigger) return false;
    if (!pa->body && !pb->body) return false;
    if (!pa->hears && !pb->hears) return false;
    if (pa->body && pa->body == pb->body) return false;
    return LayersCollide(pa->layer, pb->layer);
  }
  BodyRecord* ba = AsBody(oa);
  BodyRecord* bb = AsBody(ob);
  if (ba && bb) return !ba->children.empty() && !bb->children.empty() && MaskCollides(rows_, ba->layers, bb->layers);
  ColliderProxy* p = pa ? pa : pb;
  BodyRecord* body = ba ? ba : bb;
  if (!p || !body) return false;
  if (p->isTrigger || p->mode == Mode::DynamicPart || p->body == body || body->children.empty()) return false;
  return MaskCollides(rows_, body->layers, 1u << p->layer);
}

bool PhysicsWorld::WantsChildPair(const btCollisionShape* a, const btCollisionShape* b) const {
  ColliderProxy* pa = AsProxy(a);
  ColliderProxy* pb = AsProxy(b);
  if (!pa || !pb) return true;
  return LayersCollide(pa->layer, pb->layer);
}

// ---- membership ----

BodyRecord* PhysicsWorld::ResolveAttachment(ColliderProxy* p, Collider* c, uint64_t key) {
  if (key == p->chainKey && p->attachEpoch == attachEpoch_) return p->body;
  p->chainKey = key;
  p->attachEpoch = attachEpoch_;
  for (GameObject* g = c->gameObject(); g; g = g->parentObject())
    for (auto& comp : g->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->record_ && !rb->destroyed()) return rb->record_;
  return nullptr;
}

// `rb`: the live Rigidbody of the collider's body, if any.
bool PhysicsWorld::Hears(const Collider* c, const Rigidbody* rb) {
  if (c->gameObject()->phases() & kPhaseTriggers) return true;
  return rb && (rb->gameObject()->phases() & kPhaseTriggers);
}

Rigidbody* PhysicsWorld::BodyOf(const Collider* c) const {
  const ColliderProxy* p = c->proxy_;
  if (!p || p->attachEpoch != attachEpoch_) return c->attachedRigidbody();
  return p->body ? p->body->rigidbody.get() : nullptr;
}

bool PhysicsWorld::BuildShape(ColliderProxy* p, const ColliderShape& d, const Vector3& scale) {
  RetireShape(std::move(p->shape));
  auto hull = std::make_unique<ConvexHull>();
  WorldShape ws;
  p->built = d;
  p->builtScale = scale;
  p->hasShape = true;
  if (!ScaleShape(d, scale, ws, hull.get())) {
    if (d.kind == Kind::Convex && d.points && !d.points->empty())
      Log::Warning(Format("MeshCollider on '%s': its points enclose no volume; it collides with nothing",
                          p->collider ? p->collider->name().c_str() : "?"));
    p->kind = Kind::None;
    p->world = WorldShape{};
    p->hull.reset();
    return false;
  }
  p->kind = ws.kind;
  p->hull = ws.kind == Kind::Convex ? std::move(hull) : nullptr;
  ws.hull = p->hull.get();
  p->shape = MakeBulletShape(ws);
  p->shape->setUserIndex(kShapeTag);
  p->shape->setUserPointer(p);
  ws.shape = static_cast<const btConvexShape*>(p->shape.get());
  p->world = ws;
  KeepBoxExtent(*p);
  return true;
}

void PhysicsWorld::PlaceFromTransform(ColliderProxy* p, const ChainPose& chain, bool teleport) {
  if (p->kind == Kind::None) return;
  PlaceShape(p->world, chain, p->built.center);
  bool moved = p->world.origin.x != p->lastPosition.x || p->world.origin.y != p->lastPosition.y ||
               p->world.origin.z != p->lastPosition.z || Turned(p->world.rotation, p->lastRotation);
  p->lastPosition = p->world.origin;
  p->lastRotation = p->world.rotation;
  if (p->object) {
    p->object->setWorldTransform(p->world.pose);
    // A kinematic collider keeps its previous pose until the step, which turns the move into a
    // velocity that pushes dynamic bodies.
    bool awake = p->object->isActive();
    if (teleport || !awake || p->mode != Mode::Kinematic) p->object->setInterpolationWorldTransform(p->world.pose);
    // Bullet refreshes the bounds of awake objects by itself; sleeping ones are told. A collider
    // is always static or kinematic to Bullet, so updateSingleAabb would hand the box on as it is.
    if (moved && p->inBullet && !awake) {
      btVector3 lo, hi;
      BoxOf(*p, lo, hi);
      Move(bullet_->broadphase, p->object->getBroadphaseHandle(), lo, hi, &bullet_->dispatcher);
    }
  }
}

int PhysicsWorld::KinematicState() const { return kinematicAwake_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING; }

void PhysicsWorld::AddToBullet(ColliderProxy* p) {
  if (p->inBullet || !p->shape) return;
  if (!p->object) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, p->shape.get());
    p->object = std::make_unique<btRigidBody>(info);
    p->object->setUserIndex((int)PhysicsEntry::Collider);
    p->object->setUserPointer(p);
  } else {
    p->object->setCollisionShape(p->shape.get());
  }
  int flags = p->object->getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= p->mode == Mode::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  if (p->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  p->object->setCollisionFlags(flags);
  p->object->forceActivationState(p->mode == Mode::Kinematic ? KinematicState() : ISLAND_SLEEPING);
  p->object->setWorldTransform(p->world.pose);
  p->object->setInterpolationWorldTransform(p->world.pose);
  p->object->setLinearVelocity(btVector3(0, 0, 0));
  p->object->setAngularVelocity(btVector3(0, 0, 0));
  // Every filter decision is made by the pair filter, so the groups let everything through. Added
  // as a plain collision object, a kinematic collider stays out of Bullet's list of moving bodies;
  // the solver still sees it as kinematic.
  if (p->hears) ++hearing_;  // before it enters, so that it looks for its pairs
  bullet_->world.addCollisionObject(p->object.get(), -1, -1);
  p->inBullet = true;
  if (btBroadphaseProxy* leaf = p->object->getBroadphaseHandle()) NameOwner(leaf, p->owner);
}

void PhysicsWorld::RemoveFromBullet(ColliderProxy* p) {
  if (!p->inBullet) return;
  bullet_->world.removeCollisionObject(p->object.get());
  p->inBullet = false;
  if (p->hears) --hearing_;
}

void PhysicsWorld::AddToBullet(BodyRecord* b) {
  if (!b->body || b->body->isInWorld()) return;
  ++bodiesInBullet_;
  bullet_->world.addRigidBody(b->body.get(), -1, -1);
}

void PhysicsWorld::RemoveFromBullet(BodyRecord* b) {
  if (!b->body || !b->body->isInWorld()) return;
  bullet_->world.removeRigidBody(b->body.get());
  --bodiesInBullet_;
}

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->proxy_) return;
  EnsureBullet();
  auto owned = std::make_unique<ColliderProxy>();
  ColliderProxy* p = owned.get();
  p->serial = nextSerial_++;
  p->collider = c;
  p->owner = c->gameObject();
  c->proxy_ = p;
  p->isTrigger = c->isTrigger;
  p->layer = c->gameObject()->layer & 31;
  ChainPose chain = ChainPose::Of(c->transform(), p->chainMemo);
  p->body = ResolveAttachment(p, c, chain.key);
  Rigidbody* rb = p->body ? p->body->rigidbody.get() : nullptr;
  p->mode = !rb ? Mode::Static : (rb->isKinematic ? Mode::Kinematic : Mode::DynamicPart);
  p->hears = Hears(c, rb);
  if (p->body) p->body->dirty = true;
  BuildShape(p, c->Describe(), chain.lossyScale);
  PlaceFromTransform(p, chain, true);
  AddToBullet(p);
  proxies_.push_back(std::move(owned));
}

void PhysicsWorld::RemoveCollider(Collider* c, bool report) {
  ColliderProxy* p = c->proxy_;
  if (!p) return;
  c->proxy_ = nullptr;
  struct Exit {
    PairKey key;
    Ref<Collider> self, other;
  };
  std::vector<Exit> exits;
  TriggerList kept;
  for (auto& t : triggers_) {
    if (t.first.a != p->serial && t.first.b != p->serial) {
      kept.push_back(t);
      continue;
    }
    Ref<Collider> other = t.first.a == p->serial ? t.second.b : t.second.a;
    exits.push_back({t.first, other, p->collider});
    exits.push_back({t.first, p->collider, other});
  }
  if (!exits.empty()) triggers_ = std::move(kept);
  std::erase_if(touching_, [&](const PairKey& k) { return k.a == p->serial || k.b == p->serial; });
  RemoveFromBullet(p);
  if (BodyRecord* b = p->body) {
    b->children.erase(std::remove(b->children.begin(), b->children.end(), p), b->children.end());
    b->nextChildren.erase(std::remove(b->nextChildren.begin(), b->nextChildren.end(), p), b->nextChildren.end());
    b->dirty = true;
  }
  RetireShape(std::move(p->shape));  // a compound may still list it until the next step rebuilds it
  auto it = std::find_if(proxies_.begin(), proxies_.end(), [p](auto& u) { return u.get() == p; });
  if (it != proxies_.end()) proxies_.erase(it);
  MaybeTearDown();
  if (!report) return;
  for (auto& e : exits) {
    Event ev;
    ev.kind = EventKind::TriggerExit;
    ev.key = e.key;
    ev.self = e.self;
    ev.other = e.other;
    Deliver(ev);
  }
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (rb->record_) return;
  EnsureBullet();
  auto b = std::make_unique<BodyRecord>();
  b->serial = nextSerial_++;
  b->rigidbody = rb;
  rb->record_ = b.get();
  Transform* t = rb->transform();
  b->writtenPosition = t->position();
  b->writtenRotation = t->rotation();
  bodies_.push_back(std::move(b));
  ++attachEpoch_;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  BodyRecord* b = rb->record_;
  if (!b) return;
  rb->record_ = nullptr;
  RemoveFromBullet(b);
  for (auto& p : proxies_)
    if (p->body == b) p->body = nullptr;
  ++attachEpoch_;
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [b](auto& u) { return u.get() == b; });
  if (it != bodies_.end()) bodies_.erase(it);
  MaybeTearDown();
}

// ---- the step ----

void PhysicsWorld::ApplyMoves() {
  for (auto& b : bodies_) {
    Rigidbody* rb = b->rigidbody.get();
    if (!rb) continue;
    if (rb->hasMovePosition_) rb->transform()->set_position(rb->movePosition_);
    if (rb->hasMoveRotation_) rb->transform()->set_rotation(rb->moveRotation_);
    rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
  }
}

void PhysicsWorld::SyncCollider(ColliderProxy* p) {
  Collider* c = p->collider.get();
  if (!c) return;
  ChainPose chain = ChainPose::Of(c->transform(), p->chainMemo);
  BodyRecord* body = ResolveAttachment(p, c, chain.key);
  Rigidbody* rb = body ? body->rigidbody.get() : nullptr;
  Mode mode = !rb ? Mode::Static : (rb->isKinematic ? Mode::Kinematic : Mode::DynamicPart);
  const Vector3& scale = chain.lossyScale;
  bool reshape = !p->hasShape || !c->Describes(p->built) || !SameScale(p->builtScale, scale);
  int layer = c->gameObject()->layer & 31;
  bool hears = Hears(c, rb);
  if (reshape || mode != p->mode || body != p->body || c->isTrigger != p->isTrigger || layer != p->layer ||
      hears != p->hears) {
    RemoveFromBullet(p);
    if (p->body && p->body != body) p->body->dirty = true;
    if (body && (mode == Mode::DynamicPart || p->mode == Mode::DynamicPart)) body->dirty = true;
    p->body = body;
    p->mode = mode;
    p->isTrigger = c->isTrigger;
    p->layer = layer;
    p->hears = hears;
    if (reshape) BuildShape(p, c->Describe(), scale);
    PlaceFromTransform(p, chain, true);
    AddToBullet(p);
  } else {
    PlaceFromTransform(p, chain, false);
  }
  if (mode == Mode::DynamicPart && !p->isTrigger && p->shape) body->nextChildren.push_back(p);
}

void PhysicsWorld::RebuildCompound(BodyRecord* b) {
  Rigidbody* rb = b->rigidbody.get();
  RemoveFromBullet(b);
  Transform* t = rb->transform();
  btTransform bodyPose(ToBt(t->rotation()), ToBt(t->position()));
  btTransform toBody = bodyPose.inverse();
  b->children = b->nextChildren;
  b->childPoses.clear();
  std::unique_ptr<btCollisionShape> shape;
  if (b->children.empty()) {
    shape = std::make_unique<btEmptyShape>();
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, (int)b->children.size());
    for (ColliderProxy* p : b->children) {
      btTransform rel = toBody * p->world.pose;
      b->childPoses.push_back(rel);
      compound->addChildShape(rel, p->shape.get());
    }
    shape = std::move(compound);
  }
  float mass = std::max(rb->mass, 1e-6f);
  btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a half-unit ball when there is nothing to measure
  if (!b->children.empty()) shape->calculateLocalInertia(mass, inertia);
  if (!b->body) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserIndex((int)PhysicsEntry::Body);
    b->body->setUserPointer(b);
    b->body->setDamping(0, 0);  // drag is applied by SyncBody, per the component's fields
    b->body->forceActivationState(DISABLE_DEACTIVATION);
    b->body->setWorldTransform(bodyPose);
    b->body->setInterpolationWorldTransform(bodyPose);
    b->writtenPosition = t->position();
    b->writtenRotation = t->rotation();
  } else {
    b->body->setCollisionShape(shape.get());
    b->body->setMassProps(mass, inertia);
    b->body->updateInertiaTensor();
  }
  b->compound = std::move(shape);
  b->builtMass = rb->mass;
  b->dirty = false;
  AddToBullet(b);
}

void PhysicsWorld::SyncBodyShape(BodyRecord* b) {
  Rigidbody* rb = b->rigidbody.get();
  if (!rb) return;
  if (rb->isKinematic) {
    if (!b->body && b->children.empty() && b->nextChildren.empty()) return;
    if (b->body) {
      RemoveFromBullet(b);
      b->body.reset();
      b->compound.reset();
    }
    b->children.clear();
    b->nextChildren.clear();
    b->dirty = true;
    return;
  }
  uint32_t layers = 0;
  for (ColliderProxy* p : b->nextChildren) layers |= 1u << p->layer;
  bool layersChanged = layers != b->layers;
  b->layers = layers;
  if (b->nextChildren != b->children || rb->mass != b->builtMass) b->dirty = true;
  Transform* t = rb->transform();
  if (!b->body || b->dirty) {
    RebuildCompound(b);
  } else {
    // Parts that moved relative to the body (an animated child) move inside the compound.
    auto* compound = static_cast<btCompoundShape*>(b->compound.get());
    btTransform toBody = btTransform(ToBt(t->rotation()), ToBt(t->position())).inverse();
    for (size_t i = 0; i < b->children.size(); ++i) {
      btTransform rel = toBody * b->children[i]->world.pose;
      if (!(rel.getOrigin() - b->childPoses[i].getOrigin()).fuzzyZero() ||
          !(rel.getBasis()[0] - b->childPoses[i].getBasis()[0]).fuzzyZero() ||
          !(rel.getBasis()[1] - b->childPoses[i].getBasis()[1]).fuzzyZero()) {
        b->childPoses[i] = rel;
        compound->updateChildTransform((int)i, rel, i + 1 == b->children.size());
      }
    }
    if (layersChanged) bullet_->world.refreshBroadphaseProxy(b->body.get());
  }
  btRigidBody* body = b->body.get();
  // A transform moved by hand since the last write-back teleports the body.
  Vector3 pos = t->position();
  Quaternion rot = t->rotation();
  if (pos != b->writtenPosition || rot != b->writtenRotation) {
    btTransform pose(ToBt(rot), ToBt(pos));
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    b->writtenPosition = pos;
    b->writtenRotation = rot;
  }
}

void PhysicsWorld::PushMotion(BodyRecord* b, float step) {
  Rigidbody* rb = b->rigidbody.get();
  btRigidBody* body = b->body.get();
  if (!rb || !body) return;
  using RC = RigidbodyConstraints;
  RC k = rb->constraints;
  btVector3 linear(HasFlag(k, RC::FreezePositionX) ? 0 : 1, HasFlag(k, RC::FreezePositionY) ? 0 : 1,
                   HasFlag(k, RC::FreezePositionZ) ? 0 : 1);
  btVector3 angular(HasFlag(k, RC::FreezeRotationX) ? 0 : 1, HasFlag(k, RC::FreezeRotationY) ? 0 : 1,
                    HasFlag(k, RC::FreezeRotationZ) ? 0 : 1);
  body->setLinearFactor(linear);
  body->setAngularFactor(angular);
  Vector3 v = rb->velocity / (1.0f + std::max(0.0f, rb->drag) * step);
  Vector3 w = rb->angularVelocity * Mathf::Deg2Rad / (1.0f + std::max(0.0f, rb->angularDrag) * step);
  body->setLinearVelocity(ToBt(v) * linear);
  body->setAngularVelocity(ToBt(w) * angular);
  float mass = std::max(rb->mass, 1e-6f);
  Vector3 force = rb->force_ + (rb->acceleration_ + (rb->useGravity ? Physics::gravity : Vector3::zero())) * mass;
  body->applyCentralForce(ToBt(force));
  body->applyCentralImpulse(ToBt(rb->impulse_ + rb->velocityChange_ * mass));
  body->applyTorque(ToBt(rb->torque_));
  body->applyTorqueImpulse(ToBt(rb->torqueImpulse_));
  rb->force_ = rb->acceleration_ = rb->impulse_ = rb->velocityChange_ = rb->torque_ = rb->torqueImpulse_ = Vector3::zero();
  b->velocityBefore = FromBt(body->getLinearVelocity());
}

void PhysicsWorld::WriteBack() {
  for (auto& b : bodies_) {
    Rigidbody* rb = b->rigidbody.get();
    if (!rb || !b->body) continue;
    const btTransform& pose = b->body->getWorldTransform();
    Transform* t = rb->transform();
    t->set_position(FromBt(pose.getOrigin()));
    t->set_rotation(FromBt(pose.getRotation()));
    b->writtenPosition = t->position();
    b->writtenRotation = t->rotation();
    rb->velocity = FromBt(b->body->getLinearVelocity());
    rb->angularVelocity = FromBt(b->body->getAngularVelocity()) * Mathf::Rad2Deg;
  }
  bool moved = false;
  for (auto& p : proxies_) {
    Collider* c = p->collider.get();
    if (p->mode != Mode::DynamicPart || !p->inBullet || !c) continue;
    PlaceFromTransform(p.get(), ChainPose::Of(c->transform()), true);
    moved = true;
  }
  // Let the broadphase see the parts where they now are, so triggers test them there.
  if (moved) bullet_->world.computeOverlappingPairs();
}

void PhysicsWorld::Simulate(float step) {
  if (!bullet_ || !(step > 0)) return;
  stepping_ = true;
  if (matrixDirty_) {
    for (auto& p : proxies_)
      if (p->inBullet) bullet_->world.refreshBroadphaseProxy(p->object.get());
    for (auto& b : bodies_)
      if (b->body && b->body->isInWorld()) bullet_->world.refreshBroadphaseProxy(b->body.get());
    matrixDirty_ = false;
  }
  ApplyMoves();
  for (auto& b : bodies_) b->nextChildren.clear();
  for (auto& p : proxies_) SyncCollider(p.get());
  bool anyDynamic = false;
  for (auto& b : bodies_) {
    // A kinematic body with nothing in Bullet has no shape to sync and no motion to push.
    if (!b->body && b->children.empty() && b->nextChildren.empty()) {
      const Rigidbody* rb = b->rigidbody.get();
      if (!rb || rb->isKinematic) continue;
    }
    SyncBodyShape(b.get());
    PushMotion(b.get(), step);
    anyDynamic |= b->body != nullptr;
  }
  retired_.clear();  // every compound that listed a retired shape was rebuilt above
  // Kinematic colliders push dynamic bodies with the velocity of their move since the last step,
  // which Bullet works out for every awake kinematic object. With no dynamic body to push they
  // sleep, which spares that work for a whole fleet.
  if (anyDynamic != kinematicAwake_) {
    kinematicAwake_ = anyDynamic;
    for (auto& p : proxies_)
      if (p->object && p->mode == Mode::Kinematic) p->object->forceActivationState(KinematicState());
  }
  if (anyDynamic) bullet_->world.stepSimulation(step, 0, step);
  else StepWithoutBodies(bullet_->world);
  // Without a dynamic body there is nothing to write back: every dynamic part belongs to one.
  if (anyDynamic) WriteBack();
  std::vector<Event> events;
  Detect(events);
  stepping_ = false;
  Dispatch(events);
  MaybeTearDown();
}

void PhysicsWorld::SyncTransforms() {
  if (!bullet_) return;
  for (auto& b : bodies_) b->nextChildren.clear();
  for (auto& p : proxies_) SyncCollider(p.get());
  for (auto& b : bodies_) SyncBodyShape(b.get());
  retired_.clear();
  bullet_->world.updateAabbs();
  bullet_->world.computeOverlappingPairs();
}

}  // namespace eng
