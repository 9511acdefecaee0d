// Placeholder the authored scenes carry; it has no behaviour.
#pragma once
#include "engine/time/MonoBehaviour.h"

class GameSystemManager : public eng::MonoBehaviour {
  ENG_COMPONENT(GameSystemManager)
};
