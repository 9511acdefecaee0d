/*
 * Turns presses on three hold buttons into climb input and a rear camera view. The up and down
 * buttons broadcast the joystick event, switch their highlight and pass a signed step to their
 * listeners, once per press and once per release and not per frame. The view button works on the
 * main camera's CamRig directly, and its LateUpdate renews the view while the button is held.
 */
#include "interface/LongPressButtons.h"

#include <algorithm>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "world/CamRig.h"

ENG_REGISTER(LongPressUPButton, eng::MonoBehaviour) {
  t.field("imagUplongpress", &LongPressUPButton::imagUplongpress)
      .field("OnPointerDownUp", &LongPressUPButton::OnPointerDownUp)
      .field("OnPointerUpUp", &LongPressUPButton::OnPointerUpUp)
      .field("tup", &LongPressUPButton::tup);
}

ENG_REGISTER(LongPressDownButton, eng::MonoBehaviour) {
  t.field("imagDownlongpress", &LongPressDownButton::imagDownlongpress)
      .field("OnPointerDownDown", &LongPressDownButton::OnPointerDownDown)
      .field("OnPointerUpDown", &LongPressDownButton::OnPointerUpDown)
      .field("tup", &LongPressDownButton::tup);
}

ENG_REGISTER(LongPressViewButton, eng::MonoBehaviour) {
  t.field("imagDownlongpress", &LongPressViewButton::imagDownlongpress).field("tup", &LongPressViewButton::tup);
}

namespace {

// Lies inside the 0 to 1 clamp of the press handlers, so it passes through unchanged.
constexpr float kStep = 0.1f;

void Show(const eng::Ref<eng::GameObject>& ob, bool on) {
  if (eng::GameObject* g = ob.get()) g->SetActive(on);
}

// The payload is a bool inside std::any, so a listener has to cast it back to exactly that type.
void Joystick(bool held) { EventCenter::BroadWarcast(OneEventType::Event_UI_Joystickmove, std::any(held)); }

// Looked up anew at each call, so a change of main camera is picked up; null without a camera or a
// CamRig on it.
CamRig* MainRig() {
  eng::Camera* camera = eng::Camera::main();
  return camera ? camera->GetComponent<CamRig>() : nullptr;
}

// Goes from the player's captain to the ship to its transform, and gives an empty reference when
// either is missing.
eng::Ref<eng::Transform> Flagship() {
  CaptainDateX* captain = PlayerManager::PlayerCaptain();
  ShipDateX* ship = captain ? captain->captainDateX_shipDatx.get() : nullptr;
  return ship ? ship->transform() : eng::Ref<eng::Transform>{};
}

}  // namespace

void LongPressUPButton::OnPointerDown(const eng::PointerEventData&) {
  tup = std::clamp(kStep, 0.0f, 1.0f);
  eng::Log::Error(std::to_string(tup));
  Joystick(true);
  Show(imagUplongpress, true);
  OnPointerDownUp.Invoke(this, tup);
}

void LongPressUPButton::OnPointerUp(const eng::PointerEventData&) {
  // Listeners get this 0 on release; one that keeps the last value it was given would otherwise go
  // on climbing.
  tup = 0;
  Joystick(false);
  Show(imagUplongpress, false);
  OnPointerUpUp.Invoke(this, tup);
}

void LongPressDownButton::OnPointerDown(const eng::PointerEventData&) {
  // The sign is applied after the clamp: clamping -0.1 to 0..1 would give 0 and lose the descent.
  tup = -std::clamp(kStep, 0.0f, 1.0f);
  Joystick(true);
  Show(imagDownlongpress, true);
  OnPointerDownDown.Invoke(this, tup);
}

void LongPressDownButton::OnPointerUp(const eng::PointerEventData&) {
  tup = 0;
  Joystick(false);
  Show(imagDownlongpress, false);
  OnPointerUpDown.Invoke(this, tup);
}

void LongPressViewButton::OnPointerDown(const eng::PointerEventData&) {
  Show(imagDownlongpress, true);
  held_ = true;
  if (CamRig* rig = MainRig()) rig->SetCamBack(Flagship());
}

void LongPressViewButton::OnPointerUp(const eng::PointerEventData&) {
  Show(imagDownlongpress, false);
  held_ = false;
  if (CamRig* rig = MainRig()) rig->isbackView = false;
}

void LongPressViewButton::LateUpdate() {
  if (!held_) return;
  // isbackView is tested as well as held_, so a rear view that was ended elsewhere is not started
  // again by a finger still on the button.
  if (CamRig* rig = MainRig(); rig && rig->isbackView) rig->SetCamBack(Flagship());
}
