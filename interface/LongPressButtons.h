// The phone's hold buttons. Each lights its highlight while a finger is down on it and tells the
// camera rig that a joystick-like control is in use (Event_UI_Joystickmove), so the touch orbit
// pauses. The climb buttons hand +0.1 / -0.1 on press and 0 on release to listeners bound in
// content; the view button holds the rear view of the flagship.
#pragma once
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

using JoystickUPEvent = eng::UIEvent<float>;
using JoystickDownEvent = eng::UIEvent<float>;

class LongPressUPButton : public eng::MonoBehaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
  ENG_COMPONENT(LongPressUPButton)
 public:
  eng::Ref<eng::GameObject> imagUplongpress;
  JoystickUPEvent OnPointerDownUp;
  JoystickUPEvent OnPointerUpUp;
  float tup = 0;

  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;
};

class LongPressDownButton : public eng::MonoBehaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
  ENG_COMPONENT(LongPressDownButton)
 public:
  eng::Ref<eng::GameObject> imagDownlongpress;
  JoystickDownEvent OnPointerDownDown;
  JoystickDownEvent OnPointerUpDown;
  float tup = 0;

  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;
};

class LongPressViewButton : public eng::MonoBehaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
  ENG_COMPONENT(LongPressViewButton)
 public:
  eng::Ref<eng::GameObject> imagDownlongpress;
  float tup = 0;

  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;
  // The rig places the rear view once; following it here keeps it behind a flagship in flight.
  void LateUpdate() override;

 private:
  bool held_ = false;
};
