// On each collider of a ship: the ship object it belongs to, so that a sphere query (docking) can
// find the ship record behind a collider.
#pragma once
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class ShipBodyPart : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipBodyPart)
 public:
  eng::Ref<eng::GameObject> shipMotherOb;
};
