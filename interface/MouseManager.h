// Pointer state shared by the battle control panel.
#pragma once
#include "engine/time/MonoBehaviour.h"

#include "engine/scene/GameObject.h"

class MouseManager : public eng::MonoBehaviour {
  ENG_COMPONENT(MouseManager)
 public:
  eng::Ref<eng::GameObject> onclickShipOB;  // the ship the player last chose
};
