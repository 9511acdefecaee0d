// The ghost an upgrade leaves: a copy of the ship's map-body mesh that swells and then removes
// itself once its x scale reaches 2 (about a tenth of a second from scale 1).
#pragma once
#include "engine/time/MonoBehaviour.h"

class ShipUpEffect : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipUpEffect)
 public:
  static constexpr float kGrowth = 10;  // scale units per second, each axis
  static constexpr float kGone = 2;

  void Update() override;
};
