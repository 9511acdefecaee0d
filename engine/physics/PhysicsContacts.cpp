// Contacts: which trigger pairs overlap and which collider pairs touch after a step, and the calls
// that tell the objects about changes.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldParts.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace eng {

using namespace physics_parts;

void PhysicsWorld::Detect(std::vector<Event>& events) {
  // Triggers: every overlapping pair the broadphase kept, tested with plain math.
  TriggerList now;
  btBroadphasePairArray& pairs = bullet_->world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* oa = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* ob = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    ColliderProxy* a = AsProxy(oa);
    ColliderProxy* b = AsProxy(ob);
    if (!a || !b || !WantsPair(oa, ob)) continue;  // the cache may keep a pair decided before a change
    if (!ShapeMath::Overlap(a->world, b->world)) continue;
    if (a->serial > b->serial) std::swap(a, b);
    now.push_back({{a->serial, b->serial}, {a->collider, b->collider}});
  }
  // Sorted once: every report below runs in pair order, and look-ups are binary searches.
  auto byKey = [](const auto& x, const auto& y) { return x.first < y.first; };
  std::sort(now.begin(), now.end(), byKey);
  now.erase(std::unique(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
            now.end());
  auto add = [&](EventKind k, const PairKey& key, const Ref<Collider>& self, const Ref<Collider>& other) {
    Event e;
    e.kind = k;
    e.key = key;
    e.self = self;
    e.other = other;
    events.push_back(std::move(e));
  };
  for (auto& [key, pr] : now)
    if (!Holds(triggers_, key)) {
      add(EventKind::TriggerEnter, key, pr.a, pr.b);
      add(EventKind::TriggerEnter, key, pr.b, pr.a);
    }
  for (auto& [key, pr] : now) {
    add(EventKind::TriggerStay, key, pr.a, pr.b);
    add(EventKind::TriggerStay, key, pr.b, pr.a);
  }
  for (auto& [key, pr] : triggers_)
    if (!Holds(now, key)) {
      add(EventKind::TriggerExit, key, pr.a, pr.b);
      add(EventKind::TriggerExit, key, pr.b, pr.a);
    }
  triggers_ = std::move(now);

  // Contacts: Bullet's manifolds, mapped from compound children back to colliders.
  auto partOf = [](const btCollisionObject* o, int index) -> ColliderProxy* {
    if (ColliderProxy* p = AsProxy(o)) return p;
    BodyRecord* b = AsBody(o);
    if (!b) return nullptr;
    if (index >= 0 && index < (int)b->children.size()) return b->children[index];
    return b->children.size() == 1 ? b->children[0] : nullptr;
  };
  auto velocityOf = [](const ColliderProxy* p) -> Vector3 {
    if (p->mode == Mode::DynamicPart && p->body) return p->body->velocityBefore;
    if (p->mode == Mode::Kinematic && p->object) return FromBt(p->object->getLinearVelocity());
    return Vector3::zero();
  };
  struct Touch {
    ColliderProxy* a;
    ColliderProxy* b;
    std::vector<ContactPoint> onA;  // normals toward a
  };
  struct Point {
    PairKey key;
    ColliderProxy* a;
    ColliderProxy* b;
    ContactPoint cp;
  };
  std::vector<Point> points;
  int n = bullet_->dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = bullet_->dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kContactSlop) continue;
      ColliderProxy* a = partOf(m->getBody0(), pt.m_index0);
      ColliderProxy* b = partOf(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      ContactPoint cp;
      cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      cp.normal = FromBt(pt.m_normalWorldOnB);  // from b toward a
      cp.separation = pt.getDistance();
      if (a->serial > b->serial) {
        std::swap(a, b);
        cp.normal = -cp.normal;
      }
      points.push_back({{a->serial, b->serial}, a, b, cp});
    }
  }
  // Grouped by pair, each pair's points in the order the manifolds gave them.
  std::stable_sort(points.begin(), points.end(), [](const Point& x, const Point& y) { return x.key < y.key; });
  std::vector<std::pair<PairKey, Touch>> touches;
  for (const Point& pt : points) {
    if (touches.empty() || !(touches.back().first == pt.key)) touches.push_back({pt.key, Touch{pt.a, pt.b, {}}});
    touches.back().second.onA.push_back(pt.cp);
  }
  std::vector<PairKey> touching;
  touching.reserve(touches.size());
  for (auto& [key, t] : touches) {
    touching.push_back(key);
    if (std::binary_search(touching_.begin(), touching_.end(), key)) continue;
    Vector3 va = velocityOf(t.a), vb = velocityOf(t.b);
    Event ea;
    ea.kind = EventKind::CollisionEnter;
    ea.key = key;
    ea.self = t.a->collider;
    ea.other = t.b->collider;
    ea.contacts = t.onA;
    ea.relativeVelocity = vb - va;
    Event eb = ea;
    eb.self = t.b->collider;
    eb.other = t.a->collider;
    for (auto& cp : eb.contacts) cp.normal = -cp.normal;
    eb.relativeVelocity = va - vb;
    events.push_back(std::move(ea));
    events.push_back(std::move(eb));
  }
  touching_ = std::move(touching);
}

bool PhysicsWorld::Holds(const TriggerList& list, const PairKey& key) {
  auto it = std::lower_bound(list.begin(), list.end(), key,
                             [](const std::pair<PairKey, TriggerPair>& x, const PairKey& k) { return x.first < k; });
  return it != list.end() && it->first == key;
}

bool PhysicsWorld::StillTracked(const Event& e) const {
  switch (e.kind) {
    case EventKind::TriggerEnter:
    case EventKind::TriggerStay:
      return Holds(triggers_, e.key);
    case EventKind::CollisionEnter:
      return std::binary_search(touching_.begin(), touching_.end(), e.key);
    case EventKind::TriggerExit:
      return true;
  }
  return false;
}

void PhysicsWorld::Dispatch(std::vector<Event>& events) {
  // A call may deactivate or destroy a collider; the pairs it was in are gone then and their
  // remaining calls are skipped (their exits were reported when it left).
  for (auto& e : events)
    if (StillTracked(e)) Deliver(e);
}

void PhysicsWorld::Deliver(const Event& e) {
  Collider* self = e.self.get();
  Collider* other = e.other.get();
  if (!self || !other) return;
  // Each receiver is checked on its own: a part deactivated under a body still tells the body.
  GameObject* own = self->gameObject();
  Ref<GameObject> receivers[2] = {Ref<GameObject>(own), {}};
  if (Rigidbody* rb = BodyOf(self); rb && rb->gameObject() != own) receivers[1] = rb->gameObject();
  Collision collision;
  if (e.kind == EventKind::CollisionEnter) {
    collision.collider = other;
    collision.gameObject = other->gameObject();
    collision.rigidbody = BodyOf(other);
    collision.transform = collision.rigidbody ? collision.rigidbody->transform() : other->transform();
    collision.contacts = e.contacts;
    for (auto& cp : collision.contacts) {
      cp.thisCollider = self;
      cp.otherCollider = other;
    }
    collision.relativeVelocity = e.relativeVelocity;
  }
  // Trigger calls go only to the types that override them (collision calls have no bit: to all).
  const uint8_t phase = e.kind == EventKind::TriggerEnter  ? kPhaseTriggerEnter
                        : e.kind == EventKind::TriggerStay ? kPhaseTriggerStay
                        : e.kind == EventKind::TriggerExit ? kPhaseTriggerExit
                                                           : 0;
  auto hears = [phase](uint8_t phases) { return !phase || (phases & phase); };
  std::vector<Ref<Component>> comps;
  for (auto& r : receivers) {
    GameObject* g = r.get();
    if (!g || g->isDestroyed() || !g->activeInHierarchy() || !hears(g->phases())) continue;
    comps.clear();
    for (auto& c : g->components())
      if (c.get() != g->transform() && hears(c->GetType().phases)) comps.emplace_back(c.get());
    for (auto& cr : comps) {
      Component* c = cr.get();
      // Disabled components hear about contacts too, so that one may switch itself on in response.
      if (!c || c->destroyed() || !e.self.get() || !e.other.get()) continue;
      switch (e.kind) {
        case EventKind::TriggerEnter:
          World::SafeCall(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
          break;
        case EventKind::TriggerStay:
          World::SafeCall(c, "OnTriggerStay", [&] { c->OnTriggerStay(other); });
          break;
        case EventKind::TriggerExit:
          World::SafeCall(c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
          break;
        case EventKind::CollisionEnter:
          World::SafeCall(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
          break;
      }
    }
  }
}

}  // namespace eng
