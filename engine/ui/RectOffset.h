// Padding inside a rectangle, in the rectangle's units (reference pixels): left, right, top, bottom.
#pragma once
#include "engine/scene/TypeInfo.h"

namespace eng {

struct RectOffset {
  ENG_RECORD(RectOffset)
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

}  // namespace eng
