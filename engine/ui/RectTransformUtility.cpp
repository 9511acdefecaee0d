/*
 * Forwards screen points straight to RectTransform as world points, ignoring the camera in both
 * rectangle queries. Only WorldToScreenPoint uses its camera, when given one.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera*, Vector2& localPoint) {
  // A null rectangle gives false. On false, localPoint keeps its old value, so callers must check
  // the result first.
  return rect && rect->WorldToLocal(screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera*) {
  return rect && rect->ContainsWorldPoint(screenPoint);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
  if (!camera) return {world.x, world.y};
  Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

}  // namespace eng
