// What OnCollisionEnter receives: the other collider of a pair that started touching this physics
// step, the bodies behind it and where they touched. The pointers are valid during the call only.
#pragma once
#include <vector>

#include "engine/math/Vector.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;                 // world, midway between the two surfaces
  Vector3 normal;                // world, unit, pointing from the other collider toward this one
  float separation = 0;          // scene units; negative while the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the other collider's body, if it has one
  Transform* transform = nullptr;    // the other body's transform, or the other collider's
  std::vector<ContactPoint> contacts;
  Vector3 relativeVelocity;          // scene units per second: the other's velocity minus this one's, before the step

  int contactCount() const { return (int)contacts.size(); }
  const ContactPoint& GetContact(int i) const { return contacts.at(i); }
};

}  // namespace eng
