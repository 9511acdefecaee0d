/*
 * Lays the children out in equal cells. Arrange first settles the column and row counts, then
 * measures the whole block and aligns it in the content area, and last turns each child's index
 * into a cell and places it there. Indices are mirrored for the right and bottom corners, so the
 * block itself stays put whichever corner is chosen.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER(GridLayoutGroup, LayoutGroup) {
  t.field("cellSize", &GridLayoutGroup::cellSize)
      .field("spacing", &GridLayoutGroup::spacing)
      .field("startCorner", &GridLayoutGroup::startCorner)
      .enumNames({"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"})
      .field("startAxis", &GridLayoutGroup::startAxis)
      .enumNames({"Horizontal", "Vertical"})
      .field("constraint", &GridLayoutGroup::constraint)
      .enumNames({"Flexible", "FixedColumnCount", "FixedRowCount"})
      .field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::Arrange() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> kids = rectChildren();
  int n = (int)kids.size();
  if (n == 0) return;
  Rect area = ContentArea();
  int count = std::max(1, constraintCount);
  int cols, rows;
  if (constraint == GridConstraint::FixedColumnCount) {
    cols = count;
    // Rounds up so a part-filled row still counts: 10 children in 3 columns give (10 + 2) / 3 = 4
    // rows.
    rows = (n + cols - 1) / cols;
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = count;
    cols = (n + rows - 1) / rows;
  } else {
    float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    // N cells have only N - 1 gaps, so one spacing is added to the width: 320 wide with cells of
    // 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 absorbs rounding error, and a step
    // of zero or less avoids the division by putting all children on one line.
    int fitX = stepX > 0 ? std::max(1, (int)std::floor((area.width + spacing.x + 0.001f) / stepX)) : n;
    int fitY = stepY > 0 ? std::max(1, (int)std::floor((area.height + spacing.y + 0.001f) / stepY)) : n;
    if (startAxis == GridAxis::Horizontal) {
      cols = std::min(fitX, n);
      rows = (n + cols - 1) / cols;
    } else {
      rows = std::min(fitY, n);
      cols = (n + rows - 1) / rows;
    }
  }
  Vector2 block{cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  Vector2 corner = Align(area, block);
  bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  Rect groupRect = self->rect();
  for (int i = 0; i < n; ++i) {
    int col = startAxis == GridAxis::Horizontal ? i % cols : i / rows;
    int row = startAxis == GridAxis::Horizontal ? i / cols : i % rows;
    if (fromRight) col = cols - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    Vector2 tl{corner.x + col * (cellSize.x + spacing.x), corner.y - row * (cellSize.y + spacing.y)};
    Place(kids[i], groupRect, tl, cellSize);
  }
}

}  // namespace eng
