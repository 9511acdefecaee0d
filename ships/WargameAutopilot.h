// Flies the war game's flagship without a player: in a headless run only the flagship's autopilot
// steers it, since the player's per-frame command, zero without input, would only brake it. The
// autopilot then does what it does for every ship: it holds at the war mode's patrol point and in
// a fight goes for its attack target.
#pragma once
#include "engine/time/MonoBehaviour.h"

class WargameAutopilot : public eng::MonoBehaviour {
  ENG_COMPONENT(WargameAutopilot)
 public:
  void Start() override;
};
