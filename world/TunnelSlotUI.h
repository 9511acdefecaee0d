// One destination row of the warp-service screen. Its button buys the jump: the fare leaves the
// player's own funds and the flagship is bound to the row's engine, which does the rest.
#pragma once
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TunnelEngineCtrl;

class TunnelSlotUI : public eng::MonoBehaviour {
  ENG_COMPONENT(TunnelSlotUI)
 public:
  int tunnelSlotID = 0;
  eng::Ref<TunnelEngineCtrl> toStartTunnelPlanetOb;  // the row's engine
  eng::Ref<eng::Transform> toEndTunnelPlanetOb;      // the row's destination
  eng::Ref<eng::Image> planetTunnelImage;
  eng::Ref<eng::Text> planetTunnelPriceTxt;
  eng::Ref<eng::Button> planetTunnelBtn;
  float tunnelEnginePrice = 0;
  eng::Ref<eng::Text> TunnelTargetNameTxt;

  void Start() override;
  void OnclickTotunnel();
};
