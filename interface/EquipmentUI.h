// The arms centre of a docked station.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"

class EquipmentUI : public eng::MonoBehaviour {
  ENG_COMPONENT(EquipmentUI)
 public:
  eng::Ref<eng::AnimatedPanel> equipPlayerInterface;  // the player's stored weapons
};
