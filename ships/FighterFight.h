// The combat toolkit on a drone. Its one reference is kept for the drone templates; nothing sets or
// reads it, and nothing looks a FighterFight up (a carrier arms its drones with its own ShipFight).
#pragma once
#include "ships/ShipFightContrl.h"

class ShipEquip;

class FighterFight : public ShipFightContrl {
  ENG_COMPONENT(FighterFight)
 public:
  eng::Ref<ShipEquip> fighterShipEquip;
};
