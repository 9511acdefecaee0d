// The in-game interface root; its screens and fields are filled later.
#pragma once
#include "engine/time/MonoBehaviour.h"

class GameUI : public eng::MonoBehaviour {
  ENG_COMPONENT(GameUI)
};
