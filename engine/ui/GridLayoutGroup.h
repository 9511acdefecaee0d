// Children in a grid of equal cells (cellSize, spacing between), filled row by row (startAxis
// Horizontal) or column by column from startCorner; the number of columns fits the width unless a
// constraint fixes the columns or the rows. The whole grid is aligned in the group by
// childAlignment. Children are sized to the cell.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace eng {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
  ENG_COMPONENT(GridLayoutGroup)
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void Arrange() override;
};

}  // namespace eng
