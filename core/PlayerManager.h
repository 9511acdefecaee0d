// Holds the player's fleet lists, the rank experience table, the accepted mission and the game speed.
#pragma once
#include "engine/time/MonoBehaviour.h"

class PlayerManager : public eng::MonoBehaviour {
  ENG_COMPONENT(PlayerManager)
};
