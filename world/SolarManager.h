// The solar systems, the one station object and the current system.
#pragma once
#include "engine/time/MonoBehaviour.h"

class SolarManager : public eng::MonoBehaviour {
  ENG_COMPONENT(SolarManager)
};
