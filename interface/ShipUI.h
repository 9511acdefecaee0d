// The shipyard of a docked station.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"

class ShipUI : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipUI)
 public:
  eng::Ref<eng::AnimatedPanel> shipTipsInfointerface;  // the stats sheet
  eng::Ref<eng::AnimatedPanel> shipCaptaininterface;   // the fleet list
};
