// The trade market of a docked station.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"

class StationBussinessUI : public eng::MonoBehaviour {
  ENG_COMPONENT(StationBussinessUI)
 public:
  eng::Ref<eng::AnimatedPanel> bussinessPlayerInterface;  // the cargo grid
};
