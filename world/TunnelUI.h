// The warp-service screen: destinations and fares from a station's tunnel engine.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"

class TunnelEngineCtrl;

class TunnelUI : public eng::MonoBehaviour {
  ENG_COMPONENT(TunnelUI)
 public:
  eng::Ref<eng::AnimatedPanel> tunnelUIInterface;

  void InitSetTunnelUI(eng::Ref<TunnelEngineCtrl>) {}
};
