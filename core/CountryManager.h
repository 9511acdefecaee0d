// Registry slot for the factions, so the slot exists for the scenes that carry it; it does
// nothing yet: a faction is only its id and its design-data record.
#pragma once
#include "engine/time/MonoBehaviour.h"

class CountryManager : public eng::MonoBehaviour {
  ENG_COMPONENT(CountryManager)
};
