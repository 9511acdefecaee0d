// The sun's trigger volume: every physics step it wears down the hull of each ship inside it by
// sunDemageNum, shields or not, and reports the ship whose hull it would empty. A ship is reported
// once: one that stays inside after its report is left alone (its death is being handled).
#pragma once
#include "engine/time/MonoBehaviour.h"

class SunDemage : public eng::MonoBehaviour {
  ENG_COMPONENT(SunDemage)
 public:
  float sunDemageNum = 100;  // hull per physics step

  void OnTriggerStay(eng::Collider* other) override;
};
