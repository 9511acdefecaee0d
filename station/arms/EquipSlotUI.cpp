/*
 * Turns toggle clicks on the arms centre's rows into choices held by EquipmentUI. Start hooks each
 * row's toggle to its handler, and the handler reads the weapon or fleet index that EquipmentUI's
 * Init methods wrote into the row. A stock or stored row sets the sheet's buttons, leaves the
 * weapon and its slot index on EquipmentUI, and has the sheet written; the buy, sell, discard and
 * mount handlers work from that pair later. A fleet tab hands over a ship instead and points the
 * camera.
 */
#include "station/arms/EquipSlotUI.h"

#include "core/AudioManager.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Toggle.h"
#include "interface/ScreenCommon.h"
#include "ships/NormalTurretCtrl.h"
#include "station/arms/EquipmentUI.h"
#include "world/CamRig.h"

ENG_REGISTER(EquipShopSlotUI, eng::MonoBehaviour) {
  t.field("equiptemImage", &EquipShopSlotUI::equiptemImage)
      .field("equipItemNumTxt", &EquipShopSlotUI::equipItemNumTxt)
      .field("equipItem", &EquipShopSlotUI::equipItem)
      .field("chooseEquipNum", &EquipShopSlotUI::chooseEquipNum)
      .field("shipallwight", &EquipShopSlotUI::shipallwight)
      .field("itemallprice", &EquipShopSlotUI::itemallprice)
      .field("equipShopslotIndex", &EquipShopSlotUI::equipShopslotIndex)
      .field("equipShopEquipmentUI", &EquipShopSlotUI::equipShopEquipmentUI);
}

ENG_REGISTER(EquipPlayerSlotUI, eng::MonoBehaviour) {
  t.field("equipPlayerItemImage", &EquipPlayerSlotUI::equipPlayerItemImage)
      .field("equipPlayerItemNumTxt", &EquipPlayerSlotUI::equipPlayerItemNumTxt)
      .field("equipPlayerItem", &EquipPlayerSlotUI::equipPlayerItem)
      .field("equipPlayerslotIndex", &EquipPlayerSlotUI::equipPlayerslotIndex)
      .field("equipPlayerEquipmentUI", &EquipPlayerSlotUI::equipPlayerEquipmentUI);
}

ENG_REGISTER(EquipPlayerTeamSlotUI, eng::MonoBehaviour) {
  t.field("equipmentUIPlayerTeamS", &EquipPlayerTeamSlotUI::equipmentUIPlayerTeamS)
      .field("EquipPlayerTeamSlotIndex", &EquipPlayerTeamSlotUI::EquipPlayerTeamSlotIndex)
      .field("EquipPlayerTeamNameTxt", &EquipPlayerTeamSlotUI::EquipPlayerTeamNameTxt);
}

namespace {

using namespace screen;

// Shared by the stock and stored rows, which both name their handler OnclickItem. The listener
// keeps a Ref and tests it on each call, so a row that is gone by then is skipped rather than
// called.
template <class Row>
void BindToggle(Row* row) {
  if (auto* toggle = row->template GetComponent<eng::Toggle>()) {
    eng::Ref<Row> self(row);
    toggle->onValueChanged.AddListener([self](bool on) {
      if (Row* r = self.get()) r->OnclickItem(on);
    });
  }
}

}  // namespace

void EquipShopSlotUI::Start() { BindToggle(this); }

void EquipShopSlotUI::OnclickItem(bool on) {
  if (!on) return;
  Click();
  EquipmentUI* arms = equipShopEquipmentUI.get();
  if (!arms) return;
  NormalTurretCtrl* weapon = equipItem.get();
  // An empty row has no weapon to describe, so the sheet is closed instead of being left on an
  // earlier weapon.
  if (!weapon) {
    Hide(arms->equipTipsUIInterface);
    return;
  }
  Show(arms->equipTipsUIInterface);
  SetActive(arms->buyEquipBtn, true);
  SetActive(arms->sellEquipBtn, false);
  SetActive(arms->equipEquipBtn, false);
  SetActive(arms->destroyEquipBtn, false);
  SetActive(arms->unequipEquipBtn, false);
  SetActive(arms->upLvEquipBtn, false);
  // OnclickBuyequip needs both values: the weapon gives the price and the copy, the index finds
  // the stock count. They must come from the same row.
  arms->buyWeaponDateX = weapon;
  arms->equipChooseStationIndex = equipShopslotIndex;
  arms->SetEquipTipsTxt(weapon);
}

void EquipPlayerSlotUI::Start() { BindToggle(this); }

void EquipPlayerSlotUI::OnclickItem(bool on) {
  if (!on) return;
  Click();
  EquipmentUI* arms = equipPlayerEquipmentUI.get();
  if (!arms) return;
  NormalTurretCtrl* weapon = equipPlayerItem.get();
  if (!weapon) {
    Hide(arms->equipTipsUIInterface);
    return;
  }
  if (weapon->weapon_id == 0) return;
  Show(arms->equipTipsUIInterface);
  // In the HUD's weapon view the stored grid offers discarding alone; at the station it offers
  // selling and mounting instead.
  const bool hud = arms->isPlyaerequipinfo;
  SetActive(arms->sellEquipBtn, !hud);
  SetActive(arms->equipEquipBtn, !hud);
  SetActive(arms->destroyEquipBtn, hud);
  SetActive(arms->unequipEquipBtn, false);
  SetActive(arms->buyEquipBtn, false);
  SetActive(arms->upLvEquipBtn, false);
  arms->sellWeaponDateX = weapon;
  // ChosenStillStored later compares the weapon with the store slot at this index, so the two are
  // set together.
  arms->equipChoosePlayerIndex = equipPlayerslotIndex;
  arms->SetEquipTipsTxt(weapon);
}

void EquipPlayerTeamSlotUI::Start() {
  if (auto* toggle = GetComponent<eng::Toggle>()) {
    eng::Ref<EquipPlayerTeamSlotUI> self(this);
    toggle->onValueChanged.AddListener([self](bool on) {
      if (EquipPlayerTeamSlotUI* tab = self.get()) tab->OnclickUIPlayerTeam(on);
    });
  }
}

void EquipPlayerTeamSlotUI::OnclickUIPlayerTeam(bool on) {
  Click();
  EquipmentUI* arms = equipmentUIPlayerTeamS.get();
  PlayerManager* pm = Singleton::playerManager.get();
  if (!on || !arms || !pm) return;
  const int i = EquipPlayerTeamSlotIndex;
  // The sign is tested before the cast, since -1 as a size_t would be a huge number.
  if (i < 0 || (size_t)i >= pm->_PlayerShipList.size() || !pm->_PlayerShipList[(size_t)i]) return;
  ShipDateX* ship = pm->_PlayerShipList[(size_t)i]->GetComponent<ShipDateX>();
  if (!ship) return;
  arms->equimentShipdatex = ship;
  Hide(arms->equipTipsUIInterface);
  arms->InitEquipMentUI(ship);
  eng::Camera* camera = eng::Camera::main();
  // Runs after InitEquipMentUI, which has just set weaponEquipGameob for the new ship. With an
  // empty first mount there is no weapon to frame, so the camera goes to the ship itself.
  if (CamRig* rig = camera ? camera->GetComponent<CamRig>() : nullptr) {
    eng::GameObject* weapon = arms->weaponEquipGameob.get();
    rig->camRigTarget = weapon ? weapon->transform() : ship->transform();
    rig->carmeraDistance = 10;
    rig->carmeraMinDistance = 10;
  }
}
