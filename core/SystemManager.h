// Runs the game scene's start-up and the save and load operations.
#pragma once
#include "engine/time/MonoBehaviour.h"

class SystemManager : public eng::MonoBehaviour {
  ENG_COMPONENT(SystemManager)
};
