/*
 * Eases the button's scale and recolours its image whenever the selection state changes.
 */
#include "interface/MuenButton.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

ENG_REGISTER(MuenButton, eng::Button) {}

void MuenButton::DoStateTransition(eng::SelectionState state, bool instant) {
  eng::Button::DoStateTransition(state, instant);
  float to = 1, seconds = 0.2f;
  // These starting values serve the normal and disabled states, which change nothing in the
  // switch.
  eng::Color color{0, 156 / 255.0f, 1, 1};
  switch (state) {
    case eng::SelectionState::Highlighted:
      to = 1.2f;
      color = {0, 210 / 255.0f, 1, 1};
      break;
    case eng::SelectionState::Pressed:
      to = 0.9f;
      seconds = 0.1f;
      color = {1, 1, 0, 1};
      break;
    case eng::SelectionState::Normal:
    case eng::SelectionState::Disabled: break;
  }
  eng::Tweens::Kill(transform());
  eng::Tweens::Scale(transform(), to, seconds);
  // The colour changes at once while the scale is eased; a button without an image only scales.
  if (eng::Image* image = GetComponent<eng::Image>()) image->color = color;
}
