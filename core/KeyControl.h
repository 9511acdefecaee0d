// Registry slot kept for key bindings; the game gives it no behaviour.
#pragma once
#include "engine/time/MonoBehaviour.h"

class KeyControl : public eng::MonoBehaviour {
  ENG_COMPONENT(KeyControl)
};
