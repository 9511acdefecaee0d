// Easing curves: map a tween's linear progress (0..1) to how far its value has gone (0..1).
// Every curve gives exactly 0 at 0 and exactly 1 at 1, so a tween lands on its end value without
// a rounding step at the last frame.
#pragma once

namespace eng {

enum class Ease {
  Linear,
  InCubic,     // slow start: t³
  OutCubic,    // slow end
  InOutCubic,  // slow at both ends
  OutQuad,     // the default: a gentle slow end
};

// `t` is clamped to 0..1.
float EaseValue(Ease ease, float t);

}  // namespace eng
