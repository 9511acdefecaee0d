// The battle control panel. Holds the parent of every floating message; its fleet and enemy views
// are filled in with the battle panel's own code.
#pragma once
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"

class FighterCotrlUI : public eng::MonoBehaviour {
  ENG_COMPONENT(FighterCotrlUI)
 public:
  eng::Ref<eng::Transform> warInfoFathterT;  // parent of every floating message
  eng::Ref<eng::AnimatedPanel> warBtnListInterface;  // the fleet order buttons
  eng::Ref<eng::AnimatedPanel> warShipInfoInterface;  // ship information
  eng::Ref<eng::AnimatedPanel> playerWarfighterUIInterface;  // a ship's hangar bays
  eng::Ref<eng::AnimatedPanel> playerWarcangkuFitherLUIInterface;  // the drones of one bay

  // The fleet's hull and energy panels.
  void SetShipstatesUI() {}
  // Destroys the attackers' thumbnail cameras.
  void DestroycamreaenemyMinList() {}
};
