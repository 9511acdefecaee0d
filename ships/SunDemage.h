// The sun's trigger volume: every physics step it wears down the hull of each ship inside it by
// sunDemageNum, shields or not, and reports the ship whose hull it would empty. A death is reported
// once: a ship that stays inside after its report is left alone while its death is handled, and
// burns again once it is alive again (shown again, ShipDateX::OnEnable). A ship that a report does
// not take away (an unmarked type of 200 or above) is reported at every step its hull is low.
#pragma once
#include "engine/time/MonoBehaviour.h"

class SunDemage : public eng::MonoBehaviour {
  ENG_COMPONENT(SunDemage)
 public:
  float sunDemageNum = 100;  // hull per physics step

  void OnTriggerStay(eng::Collider* other) override;
};
