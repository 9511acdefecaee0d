// An axis-aligned rectangle: the corner with the smallest coordinates and a size, in the units of the
// space it lives in (a RectTransform's local space, or screen pixels with the origin bottom-left).
// Registered as a record so that widgets can carry one as a content field ("uvRect").
#pragma once
#include <algorithm>

#include "engine/math/Vector.h"
#include "engine/scene/TypeInfo.h"

namespace eng {

struct Rect {
  ENG_RECORD(Rect)
  float x = 0, y = 0, width = 0, height = 0;

  Rect() = default;
  Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 position() const { return {x, y}; }
  // Edges included, so a point on the border of two touching rectangles hits both.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool Overlaps(const Rect& o) const {
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
  }
  bool operator==(const Rect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

}  // namespace eng
