#include "engine/ui/CanvasScaler.h"

namespace eng {

ENG_REGISTER(CanvasScaler, MonoBehaviour) {
  t.field("referenceResolution", &CanvasScaler::referenceResolution)
      .field("scaleFactor", &CanvasScaler::scaleFactor)
      .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace eng
