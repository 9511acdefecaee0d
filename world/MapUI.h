// The star map's system panel: the system's name, entry rank and enemy strength, and the go button
// that sends the fleet there. One panel of the flight HUD, inactive while not shown.
#pragma once
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class SolarSolt;

class MapUI : public eng::MonoBehaviour {
  ENG_COMPONENT(MapUI)
 public:
  eng::Ref<eng::Button> gotoSolarBtn;
  eng::Ref<eng::Text> solarNameTxt;
  eng::Ref<eng::Text> solarShipLvTxt;
  eng::Ref<eng::Text> solarShipNumTxt;
  eng::Ref<eng::Text> solarShipHPLvTxt;
  eng::Ref<eng::Text> solarShipShieldLvxt;
  eng::Ref<eng::Transform> moveSolarTransf;  // the arrival point of the system shown

  void Start() override;
  // Fills the panel from the system at this arrival point.
  void ShowSystem(SolarSolt& system);
  // Refused when the flagship already flies there or its captain's rank is below the entry rank;
  // otherwise the system becomes the current one and the fleet departs for its arrival point.
  void OnclickGotoSolar();
};
