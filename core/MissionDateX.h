// A live mission record; its fields come with the mission records.
#pragma once
#include "engine/time/MonoBehaviour.h"

class MissionDateX : public eng::MonoBehaviour {
  ENG_COMPONENT(MissionDateX)
};
