// Registry slot kept for the factions; the game gives it no behaviour.
#pragma once
#include "engine/time/MonoBehaviour.h"

class CountryManager : public eng::MonoBehaviour {
  ENG_COMPONENT(CountryManager)
};
