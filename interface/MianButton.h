// A title-screen button that grows under the pointer and shrinks while pressed, on top of the
// standard tint.
#pragma once
#include "engine/ui/Button.h"

class MianButton : public eng::Button {
  ENG_COMPONENT(MianButton)
 public:
  void DoStateTransition(eng::SelectionState state, bool instant) override;
};
