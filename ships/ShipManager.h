// Runs the battles: pursuit attacks, ship death, capture, salvage and formation.
#pragma once
#include "engine/time/MonoBehaviour.h"

class ShipManager : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipManager)
};
