// The phone control panel.
#pragma once
#include "engine/time/MonoBehaviour.h"

class PhoneUI : public eng::MonoBehaviour {
  ENG_COMPONENT(PhoneUI)
};
