// A ribbon left behind a moving object: a point is dropped each frame the object has moved at least
// minVertexDistance (scene units), and points older than `time` seconds (game time) fall off the end.
// Width and colour blend from the newest point (start) to the oldest (end). Points are recorded late
// in the frame, after the object has moved, in drawn frames only.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

namespace eng {

class TrailRenderer : public Renderer {
  ENG_COMPONENT(TrailRenderer)
 public:
  float time = 5.0f;
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  void Clear() { points_.clear(); }
  int positionCount() const { return (int)points_.size(); }
  Vector3 GetPosition(int i) const { return i >= 0 && i < (int)points_.size() ? points_[i].position : Vector3{}; }

  void LateUpdate() override;
  void OnDisable() override { Clear(); }
  Bounds bounds() const override;
  void BuildGeometry(const Vector3& cameraPosition, const Vector3& cameraUp, DynamicGeometry& out) const override;

 private:
  struct Point {
    Vector3 position;
    float born;
  };
  std::vector<Point> points_;  // oldest first
};

}  // namespace eng
