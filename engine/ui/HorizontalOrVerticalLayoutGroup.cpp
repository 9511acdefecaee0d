/*
 * Arranges children in one line, with a single routine serving both rows and columns. ArrangeAlong
 * works in terms of along and across the line, and turns these back into x and y when it stores
 * sizes and builds rectangles. A first pass fixes every size, because the block can be aligned
 * only once its total is known; a second pass walks along the line and places each child.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER(HorizontalOrVerticalLayoutGroup, LayoutGroup) {
  t.field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(bool vertical) {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> kids = rectChildren();
  if (reverseArrangement) std::reverse(kids.begin(), kids.end());
  if (kids.empty()) return;
  Rect area = ContentArea();
  float along = vertical ? area.height : area.width;
  float across = vertical ? area.width : area.height;
  bool controlAlong = vertical ? childControlHeight : childControlWidth;
  bool controlAcross = vertical ? childControlWidth : childControlHeight;
  bool expandAlong = vertical ? childForceExpandHeight : childForceExpandWidth;
  // The gaps come off before dividing: 320 long with 3 children and spacing 10 gives (320 - 20) /
  // 3 = 100 each. The early return on an empty list keeps the unsigned size() - 1 from wrapping.
  float share = (along - spacing * (kids.size() - 1)) / kids.size();

  std::vector<Vector2> sizes;
  float total = 0, widest = 0;
  for (RectTransform* k : kids) {
    Vector2 s = k->rect().size();
    // Expanding counts only when the group also controls this axis; otherwise the child keeps its
    // own length. The clamp covers gaps that add up to more than the area.
    float a = controlAlong && expandAlong ? std::max(0.0f, share) : (vertical ? s.y : s.x);
    float c = controlAcross ? across : (vertical ? s.x : s.y);
    sizes.push_back(vertical ? Vector2{c, a} : Vector2{a, c});
    total += a;
    widest = std::max(widest, c);
  }
  total += spacing * (kids.size() - 1);
  Vector2 block = vertical ? Vector2{widest, total} : Vector2{total, widest};
  Vector2 corner = Align(area, block);
  Rect groupRect = self->rect();
  float pos = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    Vector2 s = sizes[i];
    // Across the line each child aligns within the block by the same rule.
    Rect line = vertical ? Rect{corner.x, corner.y - pos - s.y, block.x, s.y} : Rect{corner.x + pos, corner.y - block.y, s.x, block.y};
    Vector2 tl = Align(line, s);
    Place(kids[i], groupRect, tl, s);
    pos += (vertical ? s.y : s.x) + spacing;
  }
}

}  // namespace eng
