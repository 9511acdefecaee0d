/*
 * Hands the climb buttons' value to the flagship's PlayerShipContrl, which is looked up on each
 * call, so a change of flagship needs no rebinding.
 */
#include "interface/PhoneUI.h"

#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "engine/log/Log.h"
#include "interface/LongPressButtons.h"
#include "ships/PlayerShipContrl.h"

ENG_REGISTER(PhoneUI, eng::MonoBehaviour) {
  t.field("joystickInterface", &PhoneUI::joystickInterface)
      .field("joyUpbtn", &PhoneUI::joyUpbtn)
      .field("joyDownbtn", &PhoneUI::joyDownbtn);
  t.method("ApplyClimb", &PhoneUI::ApplyClimb);
}

void PhoneUI::ApplyClimb(float value) {
  eng::GameObject* flagship = PlayerManager::Flagship();
  PlayerShipContrl* hands = flagship ? flagship->GetComponent<PlayerShipContrl>() : nullptr;
  if (!hands) {
    eng::Log::Warning("PhoneUI: no flagship controls for the climb buttons");
    return;
  }
  // Stored as given, without a clamp: sign and size are up to the caller.
  hands->inputZ = value;
}
