/*
 * Registers a body's fields and keeps it in the physics world while it is enabled. Moves and
 * forces asked for by game code are only stored here, for the next physics step to use. An
 * explosion or an off-centre push is reduced to AddForce and AddTorque, which drop requests on
 * kinematic bodies.
 */
#include "engine/physics/Rigidbody.h"

#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace eng {

// Bodies enter the world with the colliders, before game components wake.
ENG_REGISTER(Rigidbody, Component) {
  t.field("mass", &Rigidbody::mass);
  t.field("drag", &Rigidbody::drag);
  t.field("angularDrag", &Rigidbody::angularDrag);
  t.field("useGravity", &Rigidbody::useGravity);
  t.field("isKinematic", &Rigidbody::isKinematic);
  t.field("constraints", &Rigidbody::constraints);
  t.order(-30000);
}

Rigidbody::~Rigidbody() {
  // A body destroyed while still in the world has to be taken out first, or the world could be
  // left with a dangling pointer.
  if (record_) PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().RemoveBody(this); }

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::MovePosition(const Vector3& p) {
  movePosition_ = p;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  moveRotation_ = q.normalized();
  hasMoveRotation_ = true;
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Acceleration: acceleration_ += f; break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: velocityChange_ += f; break;
  }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic) return;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) torque_ += torque;
  else torqueImpulse_ += torque;
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
  // An off-centre push also turns the body: force (0, 1, 0) applied 2 units along x from the
  // origin adds torque (0, 0, 2).
  AddForce(f, mode);
  // The centre of mass is the body's origin.
  AddTorque(Vector3::Cross(p - position(), f), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& at, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (isKinematic) return;
  Vector3 centre = position();
  float distance = std::numeric_limits<float>::max();
  bool anyCollider = false;
  for (Collider* c : gameObject()->GetComponentsInChildren<Collider>()) {
    // Children may belong to a nested body, so only colliders attached to this one count.
    if (c->attachedRigidbody() != this) continue;
    anyCollider = true;
    distance = std::min(distance, Vector3::Distance(c->ClosestPoint(at), at));
  }
  if (!anyCollider) distance = Vector3::Distance(centre, at);
  if (radius > 0 && distance > radius) return;
  // At distance 4 with radius 10 the push keeps 1 - 4/10 = 0.6 of its force. The range check above
  // stops this from going negative and pulling instead.
  float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  Vector3 dir = (centre - (at - Vector3::up() * upwardsModifier)).normalized();
  // A blast aimed from the exact centre has no direction, so it pushes straight up.
  if (dir.sqrMagnitude() == 0) dir = Vector3::up();
  AddForce(dir * (explosionForce * falloff), mode);
}

}  // namespace eng
