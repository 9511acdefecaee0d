/*
 * Runs mouse callbacks on whatever a ray hits. A press remembers the hit object, or none on a
 * miss, in a handle shared by all calls; the next release reads and clears it, so one press yields
 * at most one OnMouseUpAsButton round.
 */
#include "engine/physics/PointerPick.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {

Ref<GameObject>& pressed() {
  static Ref<GameObject> g;
  return g;
}

template <class Fn>
void CallAll(GameObject* g, const char* what, Fn fn) {
  // A callback may add, remove or destroy components, so the loop runs over its own list of
  // handles and rechecks each before calling.
  std::vector<Ref<Component>> comps;
  for (auto& c : g->components())
    if (c.get() != g->transform()) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c || c->destroyed() || !g->activeInHierarchy()) continue;
    World::SafeCall(c, what, [&] { fn(c); });
  }
}

}  // namespace

RaycastHit PointerPick::Press(const Vector3& origin, const Vector3& direction, int layerMask) {
  RaycastHit hit = Physics::PickAt(origin, direction, layerMask);
  GameObject* g = hit.gameObject();
  pressed() = g;
  if (g) CallAll(g, "OnMouseDown", [](Component* c) { c->OnMouseDown(); });
  return hit;
}

RaycastHit PointerPick::Release(const Vector3& origin, const Vector3& direction, int layerMask) {
  RaycastHit hit = Physics::PickAt(origin, direction, layerMask);
  GameObject* g = hit.gameObject();
  GameObject* was = pressed().get();
  pressed() = nullptr;
  if (g && g == was) CallAll(g, "OnMouseUpAsButton", [](Component* c) { c->OnMouseUpAsButton(); });
  return hit;
}

}  // namespace eng
