/*
 * Evaluates an easing curve, answering both ends before the switch so that rounding in a formula
 * cannot miss them.
 */
#include "engine/tween/Ease.h"

namespace eng {

float EaseValue(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      // At t = 0.75, u is 0.5 and the result 0.9375.
      float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * u * 0.5f;
    }
    case Ease::OutQuad:
      return t * (2.0f - t);
  }
  return t;
}

}  // namespace eng
