// Scales a canvas drawn at a reference resolution (1920×1080) to the real screen. The
// interface is laid out in reference pixels; `scaleFactor` multiplies them.
#pragma once
#include "engine/time/MonoBehaviour.h"

namespace eng {

class CanvasScaler : public MonoBehaviour {
  ENG_COMPONENT(CanvasScaler)
 public:
  Vector2 referenceResolution{1920, 1080};
  float scaleFactor = 1.0f;
  float matchWidthOrHeight = 0.0f;  // 0 width, 1 height
};

}  // namespace eng
