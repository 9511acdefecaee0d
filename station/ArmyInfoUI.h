// The intelligence office of a docked station: rank, factions, bounties, the player's missions and
// the return-campaign panel.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"

class ArmyInfoUI : public eng::MonoBehaviour {
  ENG_COMPONENT(ArmyInfoUI)
 public:
  eng::Ref<eng::AnimatedPanel> junxianInterface;
  eng::Ref<eng::AnimatedPanel> campInfoInterface;
  eng::Ref<eng::AnimatedPanel> shangjinInfoInterface;
  eng::Ref<eng::AnimatedPanel> playerMisInfoInterface;
  eng::Ref<eng::AnimatedPanel> chongfanNanmenInterface;  // carries an AiattackNanmen

  void InitArymUIinfo() {}
};
