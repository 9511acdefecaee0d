#include "interface/FastMoveSlider.h"

ENG_REGISTER(FastMoveSlider, eng::MonoBehaviour) {
  t.field("FastMoveSliderTxt", &FastMoveSlider::FastMoveSliderTxt)
      .field("fastMoveSlider_", &FastMoveSlider::fastMoveSlider_);
}
