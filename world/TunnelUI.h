// The warp-service screen: one row per destination of a tunnel engine, with its picture, fare and,
// for planets, its name. Docked, the station menu's warp button fills it for the station's engine;
// in flight the HUD's warp toggle makes an open-space engine at the flagship and fills it with every
// object tagged "Tunnel". Fares follow the flagship's distance when the screen is filled.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"

class TunnelEngineCtrl;
class TunnelSlotUI;

class TunnelUI : public eng::MonoBehaviour {
  ENG_COMPONENT(TunnelUI)
 public:
  std::vector<eng::Ref<TunnelSlotUI>> planetTunnelSlotList;
  eng::Ref<eng::AnimatedPanel> tunnelUIInterface;
  eng::Ref<TunnelEngineCtrl> outsiderEngine;  // the open-space engine the HUD's toggle made last

  void InitSetTunnelUI(eng::Ref<TunnelEngineCtrl> engine);
  void InitOutsiderSetTunnelUI(eng::Ref<TunnelEngineCtrl> engine);

  // The HUD's warp toggle (after its click).
  static void OutsiderWarpToggle(bool on);

  // The fare, picture and (planets only) name line of a destination at `distance`; false when
  // the destination carries none of the kinds an engine of this sort can price.
  struct Offer {
    float fare = 0;
    std::shared_ptr<eng::Sprite> picture;
    bool named = false;
    std::string name;
  };
  static bool Price(const eng::GameObject& destination, bool openSpace, float distance, Offer& offer);

 private:
  void Fill(TunnelEngineCtrl* engine);
};
