// Marks a point on a ship template where an item is shown; nothing reads it yet.
#pragma once
#include "engine/time/MonoBehaviour.h"

class ShipItemPostion : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipItemPostion)
};
