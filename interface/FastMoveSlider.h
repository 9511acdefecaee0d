// The fast-move countdown bar: seconds left as text and as a bar whose maximum is the full run.
// It runs only while its object is active; at zero it switches fast move off as the player would,
// through the HUD's toggle.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class FastMoveSlider : public eng::MonoBehaviour {
  ENG_COMPONENT(FastMoveSlider)
 public:
  eng::Ref<eng::Text> FastMoveSliderTxt;
  eng::Ref<eng::Slider> fastMoveSlider_;

  // Shows the bar full at `seconds` and starts counting it down.
  void StartCountdown(float seconds);
  float secondsLeft() const { return secondsLeft_; }

  void Update() override;

 private:
  float secondsLeft_ = 0;
};
