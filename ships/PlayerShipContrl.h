// The player's hands on the flagship: reads the command every frame and, late in the frame after all
// other per-frame work, gives it to the flight model, unless the flagship is docked, jumping or
// leaving a station. A desktop build reads the axes "Horizontal" (turn), "UpDown" (climb) and
// "Vertical" (thrust).
//
// On a phone the command comes from the three input fields, which the phone panel's climb buttons
// write (inputZ); it is given to the flight model only while a hold button is down
// (Event_UI_Joystickmove), otherwise each frame's step only damps the speeds while the autopilot
// flies the ship.
#pragma once
#include <any>

#include "engine/math/Vector.h"
#include "engine/time/MonoBehaviour.h"

class ShipMove;

class PlayerShipContrl : public eng::MonoBehaviour {
  ENG_COMPONENT(PlayerShipContrl)
 public:
  eng::Vector3 inputVect3;  // this frame's command (turn, climb, thrust)
  float inputX = 0;         // phone: turn
  float inputY = 0;         // phone: thrust
  float inputZ = 0;         // phone: climb
  eng::Ref<ShipMove> playerCtrlshipMove;
  bool isPlayerCanCotrl = true;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  // The boxed bool of the joystick event: a hold button is down.
  void JoystickStopmove(const std::any& obj);
};
