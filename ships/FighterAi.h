// A drone fighter's controller; the drone templates carry it, behaviour comes later.
#pragma once
#include "engine/time/MonoBehaviour.h"

class FighterAi : public eng::MonoBehaviour {
  ENG_COMPONENT(FighterAi)
};
