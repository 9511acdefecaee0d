// Registry slot for key bindings, so the slot exists for the scenes that carry it; it does nothing
// yet: keys are read through the input axes.
#pragma once
#include "engine/time/MonoBehaviour.h"

class KeyControl : public eng::MonoBehaviour {
  ENG_COMPONENT(KeyControl)
};
