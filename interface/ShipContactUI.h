// The hail dialogue; its object is the dialogue's animated panel.
#pragma once
#include "engine/time/MonoBehaviour.h"

class ShipContactUI : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipContactUI)
};
