// The game clock: the pursuit countdown and the two-second tick with its broadcasts.
#pragma once
#include "engine/time/MonoBehaviour.h"

class TimeManager : public eng::MonoBehaviour {
  ENG_COMPONENT(TimeManager)
};
