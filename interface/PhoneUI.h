// The phone controls: the climb and descend hold buttons and the rear-view button, shown by GameUI
// on a phone. The climb buttons' values reach the flagship through ApplyClimb, which content binds
// to their press and release events.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"

class LongPressUPButton;
class LongPressDownButton;

class PhoneUI : public eng::MonoBehaviour {
  ENG_COMPONENT(PhoneUI)
 public:
  eng::Ref<eng::AnimatedPanel> joystickInterface;
  eng::Ref<LongPressUPButton> joyUpbtn;
  eng::Ref<LongPressDownButton> joyDownbtn;

  // The flagship's phone climb command (PlayerShipContrl.inputZ): +0.1 held up, -0.1 held down.
  void ApplyClimb(float value);
};
