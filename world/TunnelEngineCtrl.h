// A station's tunnel engine, the start of a warp-service jump.
#pragma once
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class TunnelEngineCtrl : public eng::MonoBehaviour {
  ENG_COMPONENT(TunnelEngineCtrl)
 public:
  // Turns the engine toward a ship.
  void TunnelLookOb(eng::Ref<eng::GameObject>) {}
};
