// The root of an interface tree. A root canvas in screen space covers the window: its RectTransform
// is driven to the screen's size divided by the scale factor (from a CanvasScaler on the same
// object), centred, and scaled back up, so everything under it is laid out in reference pixels and
// its world space is screen pixels. Canvases draw in sortingOrder (then creation order), later ones
// on top; a nested canvas with overrideSorting draws its subtree at its own sortingOrder.
//
// Camera-space canvases are drawn like overlays; world-space canvases are laid out as plain
// objects and not drawn.
#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
  ENG_COMPONENT(Canvas)
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;          // higher draws later (on top) and is hit first
  bool overrideSorting = false;  // nested canvases only
  Ref<Camera> worldCamera;       // kept for game code that reads it; drawing does not use it

  // No enabled canvas above this one.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Reference pixels to screen pixels: the CanvasScaler's factor on the root, or 1.
  float scaleFactor() const;
  // The order this canvas draws in (its own when root or overriding, else its root's).
  int renderOrder() const;
  RectTransform* rectTransform() const;

  // Screen size in pixels the interface lays out against (Screen's, which the window keeps current).
  static Vector2 screenSize();

  void OnEnable() override;
  void OnDisable() override;
  // Every enabled canvas in the live scene, in creation order (so the interface need not search the
  // whole scene each frame).
  static std::vector<Canvas*> enabledCanvases();

  // Layout internals: a root screen-space canvas sets its RectTransform and Transform to cover the
  // screen.
  void DriveRootLayout(RectTransform* rt) const;
};

}  // namespace eng
