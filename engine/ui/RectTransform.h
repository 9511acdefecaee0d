// The layout half of an interface object, next to its Transform: anchors in the parent's rectangle,
// a pivot, a size and a position relative to the anchors, in the parent's units (reference pixels
// under a scaled canvas). The Transform stays the one source of the pose: the layout writes the
// Transform's local x and y from the anchors, so scaling (an animated panel) or rotating the
// Transform moves the widget as expected, and code that moves the Transform directly is followed —
// the change is read back into anchoredPosition. Under a screen-space canvas, world space is screen
// pixels with the origin at the bottom-left, like Input's mouse position.
//
// Layout is computed when asked (rect, corners, a hit test): there is no dirty flag to forget, and
// a query costs a walk up the parent chain.
#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace eng {

class RectTransform : public Component {
  ENG_COMPONENT(RectTransform)
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  // Fractions of the parent's rectangle (0,0 bottom-left .. 1,1 top-right).
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  // Fraction of this rectangle that sits on the anchor reference point; also the centre of scale
  // and rotation.
  Vector2 pivot{0.5f, 0.5f};
  // Size beyond the anchors' span, in the parent's units: the whole size when the anchors meet.
  Vector2 sizeDelta{100, 100};
  // Pivot relative to the anchor reference point, in the parent's units.
  Vector2 anchoredPosition{0, 0};

  // This rectangle in its own space: the origin is the pivot.
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right, in world space (screen pixels under a
  // screen-space canvas).
  void GetWorldCorners(Vector3 corners[4]) const;
  void GetLocalCorners(Vector3 corners[4]) const;
  // The bounding box of the world corners.
  Rect worldRect() const;
  // A world point (screen pixel) inside this rectangle, rotation and scale included.
  bool ContainsWorldPoint(Vector2 p) const;
  // A world point in this rectangle's own space; false when the rectangle is collapsed to a line or a
  // point (zero scale), which no point can be inside.
  bool WorldToLocal(Vector2 world, Vector2& local) const;

  // The edges relative to the anchors (lower-left and upper-right), as an alternative to size and
  // position.
  Vector2 offsetMin() const;
  void set_offsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void set_offsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent, `inset` from it, `size` wide along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Parent's RectTransform, or null (a root, or a parent that is not an interface object).
  RectTransform* parentRect() const;
  // Brings the Transform's local position in line with the layout, parents first. Queries call it.
  void UpdateLayout() const;
  // For a pass that walks down the tree and already knows the parent's rectangle: this rectangle,
  // and placing the Transform, without walking up again.
  Rect RectIn(const Rect& parent) const;
  void PlaceIn(const Rect& parent) const;

 private:
  Rect ParentRect() const;
  mutable Vector2 written_;       // the local x, y the layout wrote last
  mutable bool hasWritten_ = false;
};

}  // namespace eng
