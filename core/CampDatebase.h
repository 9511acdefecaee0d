// An empty component that faction objects of the authored scenes carry; it has no fields and no
// behaviour, and exists so that those scenes load.
#pragma once
#include "engine/time/MonoBehaviour.h"

class CampDatebase : public eng::MonoBehaviour {
  ENG_COMPONENT(CampDatebase)
};
