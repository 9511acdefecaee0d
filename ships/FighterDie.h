// Added to a drone that is to fall apart: after a random delay of up to 15 s it bursts (a drone
// explosion from the pool "ShipFight_fighterDie_effect") and is destroyed.
#pragma once
#include <string>

#include "engine/time/MonoBehaviour.h"

class FighterDie : public eng::MonoBehaviour {
  ENG_COMPONENT(FighterDie)
 public:
  float timer = 0;  // seconds left
  std::string ShipFight_FighterpDie_Effect = "ShipFight_fighterDie_effect";

  void Start() override;
  void Update() override;
};
