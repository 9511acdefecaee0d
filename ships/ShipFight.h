// The combat toolkit as every ship object carries it; it adds nothing.
#pragma once
#include "ships/ShipFightContrl.h"

class ShipFight : public ShipFightContrl {
  ENG_COMPONENT(ShipFight)
};
