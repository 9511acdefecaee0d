/*
 * Turns static calls into calls on the world that PhysicsWorld::Get() returns, settling a few
 * things first. Queries reduce their trigger setting to a plain bool, and segments become a unit
 * direction with a length. Layer pairs are range-checked before they reach the matrix. The step is
 * driven by a hook whose id is kept here, so Install and Uninstall can be repeated harmlessly.
 */
#include "engine/physics/Physics.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"

namespace eng {

Vector3 Physics::gravity{0, -9.81f, 0};
bool Physics::queriesHitTriggers = true;

namespace {

// Reads queriesHitTriggers at the time of the call, so changing it affects the next UseGlobal
// query; Ignore gives false.
bool SeesTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

bool ValidLayer(int layer, const char* what) {
  if (layer >= 0 && layer < 32) return true;
  Log::Error(Format("%s: layer %d is not between 0 and 31", what, layer));
  return false;
}

// Zero means no hook is installed, so this relies on AddHook giving nonzero ids.
int& hookId() {
  static int id = 0;
  return id;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, SeesTriggers(triggers), hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, SeesTriggers(triggers));
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
  Vector3 d = end - start;
  float len = d.magnitude();
  // A segment without length has no direction to divide out. The hit is cleared here because the
  // world's Raycast, which otherwise resets it, is not reached.
  if (len <= 0) {
    hit = RaycastHit{};
    return false;
  }
  // From (0,0,0) to (0,3,4), len is 5 and the direction (0, 0.6, 0.8), so the ray ends at `end`.
  return Raycast(start, d / len, hit, len, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, SeesTriggers(triggers));
}

RaycastHit Physics::PickAt(const Vector3& origin, const Vector3& direction, int layerMask) {
  RaycastHit hit;
  // The result can be dropped: a miss leaves the hit reset, with an empty collider.
  Raycast(origin, direction, hit, Mathf::Infinity, layerMask);
  return hit;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a, "IgnoreLayerCollision") || !ValidLayer(b, "IgnoreLayerCollision")) return;
  // The matrix stores whether layers collide, hence the negation here and in
  // GetIgnoreLayerCollision.
  PhysicsWorld::Get().SetLayersCollide(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (!ValidLayer(a, "GetIgnoreLayerCollision") || !ValidLayer(b, "GetIgnoreLayerCollision")) return false;
  return !PhysicsWorld::Get().LayersCollide(a, b);
}

void Physics::ResetLayerCollisionMatrix() { PhysicsWorld::Get().ResetMatrix(); }

void Physics::Simulate(float step) { PhysicsWorld::Get().Simulate(step); }

void Physics::Install() {
  // A second hook would step the world twice per fixed step.
  if (hookId()) return;
  hookId() = Application::AddHook(FramePhase::PhysicsStep, [] { Physics::Simulate(Time::fixedDeltaTime); });
}

void Physics::Uninstall() {
  if (!hookId()) return;
  Application::RemoveHook(hookId());
  // Clearing the id lets a later Install add the hook again.
  hookId() = 0;
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

int Physics::BulletObjectCount() { return PhysicsWorld::Get().ObjectCount(); }

}  // namespace eng
