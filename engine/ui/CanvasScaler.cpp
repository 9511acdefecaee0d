/*
 * Works out the factor from reference pixels to screen pixels, either from the screen size or from
 * the value the field already holds.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace eng {

ENG_REGISTER(CanvasScaler, MonoBehaviour) {
  t.field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .enumNames({"ConstantPixelSize", "ScaleWithScreenSize"})
      .field("referenceResolution", &CanvasScaler::referenceResolution)
      .field("scaleFactor", &CanvasScaler::scaleFactor)
      .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::Resolve(Vector2 screen) {
  if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0 &&
      screen.x > 0 && screen.y > 0) {
    // Blend in log space, so matching halfway between a wide and a tall screen is symmetric.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    // A 3840×1080 screen against 1920×1080 gives w = 1 and h = 0; with m = 0.5 the factor is
    // 2^0.5, about 1.41.
    scaleFactor = std::exp2(w + (h - w) * m);
  }
  // The floor keeps the factor above zero, since Canvas::DriveRootLayout divides by it.
  return scaleFactor > 1e-4f ? scaleFactor : 1e-4f;
}

}  // namespace eng
