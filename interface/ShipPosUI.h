// The arrival banner of the flight HUD: fades in at 0.3 alpha a second, holds 2 s, fades out as
// slowly and destroys itself. Text and background always share one alpha.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ShipPosUI : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipPosUI)
 public:
  static constexpr float kFadeRate = 0.3f;  // alpha per second

  eng::Ref<eng::Text> shipPosUITxt;
  eng::Ref<eng::Image> shipPosUIimg;
  float shipPosUIColor = 0;
  float shipPosUitimer = 2;
  bool isShipPosUI = false;  // fully shown once

  void Update() override;
};
