// A marker component: scenes may tag an object with it; nothing reads it.
#pragma once
#include "engine/time/MonoBehaviour.h"

class InvadeAicamp : public eng::MonoBehaviour {
  ENG_COMPONENT(InvadeAicamp)
};
