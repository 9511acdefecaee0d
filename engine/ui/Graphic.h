// Base of everything the interface draws (Image, RawImage, Text): a colour, whether the pointer can
// hit it (raycastTarget) and the RectTransform it fills. Drawing multiplies the colour by the tint a
// Selectable's transition sets and by the CanvasGroup alpha above it.
//
// Only graphics are hit by the pointer: an object receives pointer events when it, or one of its
// children, has a graphic with raycastTarget under the pointer (a transparent one counts).
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public MonoBehaviour {
  ENG_COMPONENT(Graphic)
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Set by a Selectable's colour transition; not saved.
  Color tintColor = Color::white();
  // Multiplies the alpha drawn (a toggle's checkmark shows and hides through it); not saved.
  float rendererAlpha = 1.0f;

  RectTransform* rectTransform() const;  // added when missing
  Canvas* canvas() const;                // the nearest canvas above (or on) this object

  // Whether a screen point hits this graphic.
  bool Raycast(Vector2 screenPoint) const;
  // The same test on a point already in the rectangle's own space: inside it. Widgets may refine it.
  virtual bool RaycastLocal(Vector2 local, const Rect& rect) const { return rect.Contains(local); }
  // The colour drawn: colour × tint × renderer alpha × group alpha.
  Color drawColor() const;

  void OnDisable() override;
};

}  // namespace eng
