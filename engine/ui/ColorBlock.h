// The colours a Selectable's tint transition uses per state, multiplied by colorMultiplier, and how
// long a change of tint takes (seconds of unscaled time).
#pragma once
#include "engine/math/Color.h"
#include "engine/scene/TypeInfo.h"

namespace eng {

struct ColorBlock {
  ENG_RECORD(ColorBlock)
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // seconds
};

}  // namespace eng
