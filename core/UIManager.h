// Shows and hides the game's panels with their animations, and holds the in-game interface root
// through which every screen reaches the others. Called from about a hundred places in the ships,
// world, station and interface code; the title scene has no registry and uses NewOrLoad's copies.
// A panel that is missing or already destroyed is ignored, never an error.
#pragma once
#include "engine/ui/AnimatedPanel.h"

class GameUI;

class UIManager : public eng::MonoBehaviour {
  ENG_COMPONENT(UIManager)
 public:
  eng::Ref<GameUI> gameUI;

  // Always animated: the panel plays its own appear or disappear, never the immediate form.
  void UIManagerDoAppear(eng::Ref<eng::AnimatedPanel> currentInterface);
  void UIManagerDoDisappear(eng::Ref<eng::AnimatedPanel> currentInterface);
};
