// A Selectable that calls onClick when the left button (or a finger) is pressed and released over
// it. A button that is not interactable, or inactive, ignores the click.
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
  ENG_COMPONENT(Button)
 public:
  UIEvent<> onClick;

  // What a click does: onClick, when the button is active and interactable.
  void Press();
  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace eng
