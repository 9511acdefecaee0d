/*
 * Turns a toggle change into a call on the shipyard, reached through UIManager, GameUI and
 * ShipStationUI, and hands over the tab itself so that the shipyard can read its slot and ship.
 */
#include "station/shipyard/ShipSlotUI.h"

#include "core/AudioManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/shipyard/ShipUI.h"

ENG_REGISTER(ShipSlotUI, eng::MonoBehaviour) {
  t.field("shipUIslotID", &ShipSlotUI::shipUIslotID)
      .field("shipUIshipdateX", &ShipSlotUI::shipUIshipdateX)
      .field("shipUInameTxt", &ShipSlotUI::shipUInameTxt);
}

void ShipSlotUI::Start() {
  if (auto* toggle = GetComponent<eng::Toggle>())
    toggle->onValueChanged.AddListener([self = eng::Ref<ShipSlotUI>(this)](bool on) {
      if (ShipSlotUI* tab = self.get()) tab->ChooseShipslot(on);
    });
}

void ShipSlotUI::ChooseShipslot(bool check) {
  // Sounds before the check, so switching off is heard too.
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
  if (!check) return;
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  ShipStationUI* screens = game ? game->shipStationUI.get() : nullptr;
  if (ShipUI* yard = screens ? screens->shipUI.get() : nullptr) yard->ChooseFleetTab(*this);
}
