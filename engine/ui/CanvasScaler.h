// Scales a canvas laid out at a reference resolution (1920×1080) to the real screen: reference
// pixels times `scaleFactor` are screen pixels. With ConstantPixelSize (the default) the game sets
// `scaleFactor`; with ScaleWithScreenSize it is worked out every layout from the screen against the
// reference resolution, matching width (0), height (1) or a blend in between, and written back
// into `scaleFactor` so it reads the value in use.
#pragma once
#include "engine/time/MonoBehaviour.h"

namespace eng {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public MonoBehaviour {
  ENG_COMPONENT(CanvasScaler)
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution{1920, 1080};  // pixels
  float scaleFactor = 1.0f;
  float matchWidthOrHeight = 0.0f;  // 0 width, 1 height

  // The factor for a screen of this size (and, in ScaleWithScreenSize, remembers it).
  float Resolve(Vector2 screen);
};

}  // namespace eng
