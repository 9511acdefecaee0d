/*
 * Turns a left click into a single onClick call, with Press checking the active and interactable
 * state first.
 */
#include "engine/ui/Button.h"

namespace eng {

ENG_REGISTER(Button, Selectable) { t.field("onClick", &Button::onClick); }

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke(this);
}

void Button::OnPointerClick(const PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

}  // namespace eng
