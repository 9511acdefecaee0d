// The intelligence office's return-campaign panel.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Button.h"

class AiattackNanmen : public eng::MonoBehaviour {
  ENG_COMPONENT(AiattackNanmen)
 public:
  float chongfanTimer = 0;  // days until the campaign may start again
  eng::Ref<eng::Button> chongfanNanmenerBtn;
};
