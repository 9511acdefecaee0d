/*
 * Ties a collider's time in the physics world to its component's enabling and disabling, and
 * answers body and closest point queries.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace eng {

// Colliders enter the world before game components wake, so a component's Awake already finds them.
ENG_REGISTER(Collider, Component) {
  t.field("isTrigger", &Collider::isTrigger);
  t.order(-30000);
}

Collider::~Collider() {
  // proxy_ is still set only if the collider never left the world before destruction.
  if (proxy_) PhysicsWorld::Get().RemoveCollider(this, false);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }
void Collider::OnDisable() { PhysicsWorld::Get().RemoveCollider(this, true); }

Rigidbody* Collider::attachedRigidbody() const {
  const TypeInfo& body = Rigidbody::StaticType();
  // Starts at the collider's own object, so its own body wins over a parent's; destroyed or
  // inactive bodies are passed over and the climb goes on.
  for (GameObject* g = gameObject(); g; g = g->parentObject())
    for (auto& c : g->components())
      if (c->GetType().IsA(body) && !c->destroyed() && c->isActiveAndEnabled()) return static_cast<Rigidbody*>(c.get());
  return nullptr;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  WorldShape ws;
  ConvexHull hull;
  std::unique_ptr<btCollisionShape> scratch;
  if (!PhysicsWorld::Get().ShapeOf(this, ws, hull, scratch)) return transform()->position();
  return ShapeMath::ClosestPoint(ws, position);
}

}  // namespace eng
