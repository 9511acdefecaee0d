// Conversions between screen points and interface rectangles, in the form game code uses them.
// Under a screen-space canvas, world space is screen pixels, so the camera argument (kept for the
// callers' sake) plays no part; world-space canvases are not supported here.
#pragma once
#include "engine/math/Vector.h"

namespace eng {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // The screen point in `rect`'s own space (origin at its pivot); false when the rectangle is
  // collapsed (zero scale).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                           const Camera* camera = nullptr);
  // A world point as a screen point through a camera (its z dropped); without a camera, the point itself.
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
};

}  // namespace eng
