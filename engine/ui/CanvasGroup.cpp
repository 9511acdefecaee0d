/*
 * Combines the enabled groups on an object and its parents into one alpha or flag. The three
 * queries share one upward walk, which ends at a group that ignores its parents or as soon as the
 * callback returns false.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace eng {

ENG_REGISTER(CanvasGroup, Component) {
  t.field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Visits each enabled group from `obj` upwards until one ignores its parents; stops when `fn` says so.
template <class Fn>
void ForEachGroup(const GameObject* obj, Fn fn) {
  for (const GameObject* g = obj; g; g = g->parentObject()) {
    bool stop = false;
    for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
      if (!cg->enabled()) continue;
      if (!fn(cg)) return;
      // Only noted here, so that other groups on the same object still count before the walk ends.
      stop = stop || cg->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::AlphaFor(const GameObject* obj) {
  float a = 1.0f;
  ForEachGroup(obj, [&](CanvasGroup* g) {
    a *= g->alpha;
    return true;
  });
  return a < 0 ? 0 : (a > 1 ? 1 : a);
}

bool CanvasGroup::InteractableFor(const GameObject* obj) {
  bool ok = true;
  // The assigned flag is also the return value, so the first false one ends the walk and stays in
  // ok.
  ForEachGroup(obj, [&](CanvasGroup* g) { return ok = g->interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject* obj) {
  bool ok = true;
  ForEachGroup(obj, [&](CanvasGroup* g) { return ok = g->blocksRaycasts; });
  return ok;
}

}  // namespace eng
