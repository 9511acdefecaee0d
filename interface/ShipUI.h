// The shipyard of a docked station; its fleet side is also the flight HUD's ship view.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"

class ShipUI : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipUI)
 public:
  eng::Ref<eng::AnimatedPanel> shiUIinterface;
  eng::Ref<eng::AnimatedPanel> shipTipsInfointerface;  // the stats sheet
  eng::Ref<eng::AnimatedPanel> shipCaptaininterface;   // the fleet list
  eng::Ref<eng::AnimatedPanel> shipSilderinterface;
  eng::Ref<eng::AnimatedPanel> shipChangeNameinterface;
  eng::Ref<eng::AnimatedPanel> captainShipinterface;

  void SetInitShipUIBuild() {}
  // true: the station's view (building and care); false: the flight HUD's.
  void SetShipuiBtnlist(bool) {}
  void SetPlayerShipslot() {}
  // Removes the build preview, if one stands.
  void IsDestryBiuldModel() {}
};
