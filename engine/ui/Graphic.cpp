/*
 * Finds the rectangle and canvas of a graphic, tests screen points against it, mixes its final
 * colour, and tells the event system when it is disabled.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER(Graphic, MonoBehaviour) {
  t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

// Despite being const, this can add a component to the object on first use.
RectTransform* Graphic::rectTransform() const {
  if (auto* rt = GetComponent<RectTransform>()) return rt;
  return gameObject()->AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  for (GameObject* g = gameObject(); g; g = g->parentObject())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

// A point that cannot be mapped into the rectangle is a miss; neither raycastTarget nor alpha is
// looked at here.
bool Graphic::Raycast(Vector2 p) const {
  RectTransform* rt = rectTransform();
  Vector2 local;
  return rt->WorldToLocal(p, local) && RaycastLocal(local, rt->rect());
}

Color Graphic::drawColor() const {
  float a = CanvasGroup::AlphaFor(gameObject());
  return {color.r * tintColor.r, color.g * tintColor.g, color.b * tintColor.b, color.a * tintColor.a * rendererAlpha * a};
}

void Graphic::OnDisable() { EventSystem::OnGraphicDisabled(this); }

}  // namespace eng
