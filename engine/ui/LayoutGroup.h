// Base of the layout groups: arranges the active children of its object (those with a
// RectTransform) inside its rectangle less `padding`, placing each by its top-left corner — the
// group sets their anchors to its top-left and their size and position. The interface arranges
// every active group once per pass (before the event system and before drawing, parents first);
// code that needs positions right after adding children calls Arrange().
#pragma once
#include <vector>

#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class RectTransform;

class LayoutGroup : public MonoBehaviour {
  ENG_COMPONENT(LayoutGroup)
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual void Arrange() {}
  // The children laid out, in sibling order.
  std::vector<RectTransform*> rectChildren() const;

 protected:
  // The area inside the padding, in the group's own space.
  Rect ContentArea() const;
  // Puts a child's top-left corner at `topLeft` (group space) with the given size.
  static void Place(RectTransform* child, const Rect& groupRect, Vector2 topLeft, Vector2 size);
  // Where a block of `size` goes inside `area` by childAlignment: its top-left corner.
  Vector2 Align(const Rect& area, Vector2 size) const;
};

}  // namespace eng
