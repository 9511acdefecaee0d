// Pointer state shared by the battle control panel.
#pragma once
#include "engine/time/MonoBehaviour.h"

class MouseManager : public eng::MonoBehaviour {
  ENG_COMPONENT(MouseManager)
};
