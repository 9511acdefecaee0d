// A station's tunnel engine, the start of a warp-service jump.
#pragma once
#include "engine/time/MonoBehaviour.h"

class TunnelEngineCtrl : public eng::MonoBehaviour {
  ENG_COMPONENT(TunnelEngineCtrl)
};
