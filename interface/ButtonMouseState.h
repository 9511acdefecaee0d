// On a camp button of the title screen: while the pointer is over it, the matching ship picture
// lights up, and entering plays the hover sound.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/EventInterfaces.h"

class MainUI;

class ButtonMouseState : public eng::MonoBehaviour, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
  ENG_COMPONENT(ButtonMouseState)
 public:
  eng::Ref<MainUI> mainuiOB;

  void OnPointerEnter(const eng::PointerEventData& e) override;
  void OnPointerExit(const eng::PointerEventData& e) override;

 private:
  // The ship picture this button lights by its object's name, or -1.
  int Picture() const;
};
