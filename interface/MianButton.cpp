/*
 * Eases the button's scale to 1.2 when highlighted, 0.9 when pressed and 1 otherwise.
 */
#include "interface/MianButton.h"

#include "engine/tween/Tweens.h"

ENG_REGISTER(MianButton, eng::Button) {}

void MianButton::DoStateTransition(eng::SelectionState state, bool instant) {
  eng::Button::DoStateTransition(state, instant);
  float to = 1, seconds = 0.2f;
  switch (state) {
    case eng::SelectionState::Highlighted: to = 1.2f; break;
    case eng::SelectionState::Pressed: to = 0.9f; seconds = 0.1f; break;
    case eng::SelectionState::Normal:
    case eng::SelectionState::Disabled: break;
  }
  // The running tween is stopped first, so quick state changes do not leave two tweens pulling at
  // one scale.
  eng::Tweens::Kill(transform());
  eng::Tweens::Scale(transform(), to, seconds);
}
