// The mission service behind the intelligence office's board.
#pragma once
#include "engine/time/MonoBehaviour.h"

class MissionManager : public eng::MonoBehaviour {
  ENG_COMPONENT(MissionManager)
 public:
  // Days until the return campaign may be started again.
  float chongfanNanMenDayTimer = 300;
};
