// Quits the application when Escape goes down; placed only where Escape should end the game.
#pragma once
#include "engine/time/MonoBehaviour.h"

class QuitScript : public eng::MonoBehaviour {
  ENG_COMPONENT(QuitScript)
 public:
  void Update() override;
};
