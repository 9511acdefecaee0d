// The fast-move countdown bar: seconds left as text and as a bar whose maximum is the full run.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class FastMoveSlider : public eng::MonoBehaviour {
  ENG_COMPONENT(FastMoveSlider)
 public:
  eng::Ref<eng::Text> FastMoveSliderTxt;
  eng::Ref<eng::Slider> fastMoveSlider_;
};
