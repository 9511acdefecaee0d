// The interface as the event system and the drawing see it in one frame: every active graphic
// under an active root canvas in draw order (canvases by sortingOrder, then hierarchy order inside
// each), with the CanvasGroup alpha and flags and the RectMask2D clip that reach it, and the active
// widgets. Built by a walk of the live scene each time it is asked for; nothing is registered, so
// nothing goes stale. The walk is also the layout pass: each active LayoutGroup arranges its
// children before they are visited.
#pragma once
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/ui/Rect.h"

namespace eng {

class Graphic;
class Selectable;
class Canvas;

struct CanvasGraphic {
  Graphic* graphic;
  Canvas* canvas;         // the canvas it draws in
  float groupAlpha;       // product of the CanvasGroup alphas above it
  bool blocksRaycasts;    // no group above it turns hits off
  bool clipped;           // under a RectMask2D: drawn and hit only inside `clip`
  Rect clip;              // screen pixels
  Matrix4x4 world;        // its rectangle's space to screen pixels, as laid out by this pass
  Rect rect;              // its rectangle, in its own space

  // Whether a screen point hits it (clip, rectangle, the graphic's own refinement).
  bool Hit(Vector2 screen) const;
};

struct CanvasFrame {
  std::vector<CanvasGraphic> graphics;   // bottom first
  std::vector<Selectable*> selectables;  // hierarchy order
};

class CanvasTree {
 public:
  static CanvasFrame Collect();
};

}  // namespace eng
