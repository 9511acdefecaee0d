// An in-game menu button: grows under the pointer and shrinks while pressed, and colours the image
// on its own object by its state, on top of the standard tint.
#pragma once
#include "engine/ui/Button.h"

class MuenButton : public eng::Button {
  ENG_COMPONENT(MuenButton)
 public:
  void DoStateTransition(eng::SelectionState state, bool instant) override;
};
