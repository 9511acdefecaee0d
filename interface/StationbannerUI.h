// The docked-station menu: the station's portrait and emblem; its object is the menu's animated
// panel.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Image.h"

class StationbannerUI : public eng::MonoBehaviour {
  ENG_COMPONENT(StationbannerUI)
 public:
  eng::Ref<eng::Image> stationbannerHeadImg;
  eng::Ref<eng::Image> stationbannerCampImg;
};
