// The physics facade: ray and sphere queries, the layer collision matrix and the step. The step
// runs once per fixed step from the FramePhase::PhysicsStep hook that Install() adds (tests may call
// Simulate directly). Transforms reach the physics world at the step: a collider moved by hand is
// seen by queries from the next step on (or after SyncTransforms), while enabling, disabling and
// layer changes take effect at once. The layer matrix decides which pairs of layers may touch or
// trigger; it never filters queries, which take a layer mask instead.
#pragma once
#include <concepts>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;

// Whether a query sees trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction : int32_t { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Anything with a world-space `origin` and `direction` (the camera's ray, for one).
template <class R>
concept RayLike = requires(const R& r) {
  { r.origin } -> std::convertible_to<Vector3>;
  { r.direction } -> std::convertible_to<Vector3>;
};

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;          // the mask of layer 2, "Ignore Raycast"
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = -1;

  static Vector3 gravity;           // scene units per second², for bodies with useGravity; (0, -9.81, 0)
  static bool queriesHitTriggers;   // what QueryTriggerInteraction::UseGlobal means; true

  // ---- queries (a ray never reports a collider that contains its origin) ----
  // The nearest hit within `maxDistance` scene units on the layers of `layerMask`.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  template <RayLike R>
  static bool Raycast(const R& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
  }
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The nearest hit on the segment from `start` to `end`.
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders touching or inside the sphere, in the order they entered the world.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // What a pointer press along `ray` lands on: the nearest hit, or a hit with an empty collider.
  template <RayLike R>
  static RaycastHit PickAt(const R& ray, int layerMask = DefaultRaycastLayers) {
    return PickAt(Vector3(ray.origin), Vector3(ray.direction), layerMask);
  }
  static RaycastHit PickAt(const Vector3& origin, const Vector3& direction, int layerMask = DefaultRaycastLayers);

  // ---- the layer collision matrix (layers 0..31; everything collides at start) ----
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static void ResetLayerCollisionMatrix();

  // ---- the step ----
  // One physics step of `step` seconds: transforms in, moves, Bullet, dynamic poses out, then the
  // trigger and collision calls.
  static void Simulate(float step);
  // Adds the PhysicsStep hook that simulates Time::fixedDeltaTime each fixed step; once only.
  static void Install();
  static void Uninstall();
  // Reads every collider's transform now instead of at the next step.
  static void SyncTransforms();

  // Bullet collision objects alive (colliders plus dynamic bodies); 0 once the world is empty.
  static int BulletObjectCount();
};

}  // namespace eng
