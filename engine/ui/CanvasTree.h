// The interface as the event system and the drawing see it in one frame: every active graphic
// under an active root canvas in draw order (canvases by sortingOrder, then hierarchy order inside
// each), with the CanvasGroup alpha and flags that reach it, and the active widgets. Built by a walk
// of the live scene each time it is asked for; nothing is registered, so nothing goes stale.
#pragma once
#include <vector>

namespace eng {

class Graphic;
class Selectable;
class Canvas;

struct CanvasGraphic {
  Graphic* graphic;
  Canvas* canvas;         // the canvas it draws in
  float groupAlpha;       // product of the CanvasGroup alphas above it
  bool blocksRaycasts;    // no group above it turns hits off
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
