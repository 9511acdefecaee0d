/*
 * Supplies the geometry shared by layout groups: which children take part, the padded area, where
 * a block of content starts and how one child is pinned there. A derived Arrange can gather the
 * children, align their total size inside the content area and then place each in turn. Everything
 * is in the group's own space with y pointing up, so a top edge is the larger y.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER(LayoutGroup, MonoBehaviour) {
  t.field("padding", &LayoutGroup::padding)
      .field("childAlignment", &LayoutGroup::childAlignment)
      .enumNames({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                  "LowerCenter", "LowerRight"});
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children()) {
    GameObject* g = t->gameObject();
    if (!g->activeSelf() || g->isDestroyed()) continue;
    if (auto* rt = g->GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

Rect LayoutGroup::ContentArea() const {
  auto* rt = GetComponent<RectTransform>();
  Rect r = rt ? rt->rect() : Rect{};
  return {r.x + padding.left, r.y + padding.bottom, r.width - padding.horizontal(), r.height - padding.vertical()};
}

void LayoutGroup::Place(RectTransform* child, const Rect& groupRect, Vector2 topLeft, Vector2 size) {
  child->anchorMin = child->anchorMax = {0, 1};
  child->sizeDelta = size;
  // Anchors at the group's top-left corner: positions are measured from there.
  Vector2 fromCorner{topLeft.x - groupRect.xMin(), topLeft.y - groupRect.yMax()};
  // The pivot sits right of and below the top-left corner. With a group rect of {-100, -50, 200,
  // 100}, topLeft (-90, 40), size (40, 20) and a centred pivot, fromCorner is (10, -10) and the
  // anchored position is (30, -20).
  child->anchoredPosition = {fromCorner.x + size.x * child->pivot.x, fromCorner.y - size.y * (1 - child->pivot.y)};
}

Vector2 LayoutGroup::Align(const Rect& area, Vector2 size) const {
  // Relies on the anchors being numbered row by row in threes: MiddleRight is 5, which gives row
  // 1, column 2.
  int row = (int)childAlignment / 3, col = (int)childAlignment % 3;
  float x = col == 0 ? area.xMin() : col == 1 ? area.center().x - size.x * 0.5f : area.xMax() - size.x;
  float y = row == 0 ? area.yMax() : row == 1 ? area.center().y + size.y * 0.5f : area.yMin() + size.y;
  return {x, y};
}

}  // namespace eng
