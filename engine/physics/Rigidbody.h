// A body the physics step moves. Kinematic bodies go where they are told: MovePosition and
// MoveRotation take effect at the next physics step, when the transform is set, and nothing pushes
// them. Dynamic bodies are simulated from their velocity and the forces added since the last step,
// and the step writes their pose back to the transform; moving the transform of a dynamic body by
// hand teleports it. Every collider on this object or below it (down to the next Rigidbody) is part
// of this body. Gravity is off by default: the game happens in space.
#pragma once
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace eng {

struct BodyRecord;

// How an added force turns into motion (the values content files use).
enum class ForceMode : int32_t {
  Force = 0,           // mass · units / s², spread over the next step
  Impulse = 1,         // mass · units / s, at once
  VelocityChange = 2,  // units / s, at once, whatever the mass
  Acceleration = 5,    // units / s², over the next step, whatever the mass
};

// Axes a dynamic body may not move along or turn about (bit flags, combinable with |).
enum class RigidbodyConstraints : int32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(int32_t(a) | int32_t(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) { return (int32_t(set) & int32_t(flag)) != 0; }

class Rigidbody : public Component {
  ENG_COMPONENT(Rigidbody)
 public:
  ~Rigidbody() override;

  float mass = 1.0f;          // mass units (any consistent unit); must be above 0
  float drag = 0.0f;          // linear damping per second: each step v ← v / (1 + drag · step)
  float angularDrag = 0.05f;  // the same for the turn rate
  bool useGravity = false;    // pulled by Physics::gravity
  bool isKinematic = false;   // moved only by MovePosition / MoveRotation or its transform
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  Vector3 velocity;           // world, scene units per second (dynamic bodies; read back every step)
  Vector3 angularVelocity;    // world, degrees per second about each axis (dynamic bodies)

  // Where the body is now: its transform (pending moves show only after the step).
  Vector3 position() const;
  Quaternion rotation() const;

  // Moves the body there at the next physics step; a later call before the step replaces it.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // Forces act on dynamic bodies at the next step; kinematic bodies ignore them.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);  // world axis, mass · units² / s²
  // A push away from `position` (world) that falls off linearly to nothing at `radius` scene units
  // (0: full force at any distance), measured to the nearest point of the body's colliders. The
  // push is aimed from `upwardsModifier` units below the centre, which lifts what it hits.
  void AddExplosionForce(float explosionForce, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  BodyRecord* record_ = nullptr;  // set while the body is in the physics world
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vector3 movePosition_;
  Quaternion moveRotation_;
  // Added since the last step, in world space.
  Vector3 force_;          // Force mode
  Vector3 acceleration_;   // Acceleration mode
  Vector3 impulse_;        // Impulse mode
  Vector3 velocityChange_; // VelocityChange mode
  Vector3 torque_;         // Force and Acceleration modes
  Vector3 torqueImpulse_;  // Impulse and VelocityChange modes
};

}  // namespace eng
