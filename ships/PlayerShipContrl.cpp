/*
 * Turns input into one command per frame for the ShipMove on the same object. Update fills
 * inputVect3 and LateUpdate hands it on, so the flight model gets this frame's input. The joystick
 * event, heard only while the component is enabled, sets the flag in ShipMove that LateUpdate
 * tests on a phone.
 */
#include "ships/PlayerShipContrl.h"

#include "core/EventCenter.h"
#include "engine/input/Input.h"
#include "ships/ShipLinks.h"
#include "ships/ShipMove.h"

ENG_REGISTER(PlayerShipContrl, eng::MonoBehaviour) {
  t.field("inputVect3", &PlayerShipContrl::inputVect3)
      .field("inputX", &PlayerShipContrl::inputX)
      .field("inputY", &PlayerShipContrl::inputY)
      .field("inputZ", &PlayerShipContrl::inputZ)
      .field("playerCtrlshipMove", &PlayerShipContrl::playerCtrlshipMove)
      .field("isPlayerCanCotrl", &PlayerShipContrl::isPlayerCanCotrl);
  t.method("JoystickStopmove", &PlayerShipContrl::JoystickStopmove);
}

void PlayerShipContrl::Start() { playerCtrlshipMove = GetComponent<ShipMove>(); }

void PlayerShipContrl::OnEnable() {
  // A button may be pressed before the first Start.
  if (!playerCtrlshipMove) playerCtrlshipMove = GetComponent<ShipMove>();
  EventCenter::AddListener(OneEventType::Event_UI_Joystickmove,
                           OneCallBack::Bind(eng::Ref<PlayerShipContrl>(this), &PlayerShipContrl::JoystickStopmove));
}

void PlayerShipContrl::OnDisable() {
  // Names the same object and method as the binding in OnEnable, so the event centre can tell
  // which listener to drop.
  EventCenter::RemoveListener(OneEventType::Event_UI_Joystickmove,
                              OneCallBack::Bind(eng::Ref<PlayerShipContrl>(this), &PlayerShipContrl::JoystickStopmove));
}

void PlayerShipContrl::Update() {
  if (ship_links::PhoneBuild()) {
    // The middle component is climb, so inputZ comes before inputY: turn 1, climb 0.5 and no
    // thrust make (1, 0.5, 0).
    inputVect3 = {inputX, inputZ, inputY};
  } else {
    inputVect3 = {eng::Input::GetAxis("Horizontal"), eng::Input::GetAxis("UpDown"), eng::Input::GetAxis("Vertical")};
  }
}

void PlayerShipContrl::LateUpdate() {
  ShipMove* move = playerCtrlshipMove.get();
  // In these states PlayerMove isn't called at all, which differs from calling it with a zero
  // command.
  if (!move || move->isInStation || move->isToTunnel || move->isLeaveStation || !isPlayerCanCotrl) return;
  if (!ship_links::PhoneBuild()) {
    move->PlayerMove(inputVect3);
  } else {
    move->PlayerMove(move->isJoyStickStop ? inputVect3 : eng::Vector3::zero());
  }
}

void PlayerShipContrl::JoystickStopmove(const std::any& obj) {
  // The pointer form of any_cast gives null for any payload that isn't exactly a bool, so such an
  // event is ignored rather than throwing.
  if (const bool* on = std::any_cast<bool>(&obj)) {
    if (ShipMove* move = playerCtrlshipMove.get()) move->isJoyStickStop = *on;
  }
}
