// The arms centre's rows: a stock slot and a stored slot (toggles that choose a weapon and show its
// sheet) and a fleet tab (a toggle that chooses the ship to outfit).
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class EquipmentUI;
class NormalTurretCtrl;

class EquipShopSlotUI : public eng::MonoBehaviour {
  ENG_COMPONENT(EquipShopSlotUI)
 public:
  eng::Ref<eng::Image> equiptemImage;
  eng::Ref<eng::Text> equipItemNumTxt;
  eng::Ref<NormalTurretCtrl> equipItem;  // the weapon shown
  int chooseEquipNum = 0;                // the stock count shown
  float shipallwight = 0;
  float itemallprice = 0;
  int equipShopslotIndex = 0;
  eng::Ref<EquipmentUI> equipShopEquipmentUI;

  void Start() override;
  void OnclickItem(bool on);
};

class EquipPlayerSlotUI : public eng::MonoBehaviour {
  ENG_COMPONENT(EquipPlayerSlotUI)
 public:
  eng::Ref<eng::Image> equipPlayerItemImage;
  eng::Ref<eng::Text> equipPlayerItemNumTxt;
  eng::Ref<NormalTurretCtrl> equipPlayerItem;
  int equipPlayerslotIndex = 0;
  eng::Ref<EquipmentUI> equipPlayerEquipmentUI;

  void Start() override;
  void OnclickItem(bool on);
};

class EquipPlayerTeamSlotUI : public eng::MonoBehaviour {
  ENG_COMPONENT(EquipPlayerTeamSlotUI)
 public:
  eng::Ref<EquipmentUI> equipmentUIPlayerTeamS;
  int EquipPlayerTeamSlotIndex = 0;  // fleet index
  eng::Ref<eng::Text> EquipPlayerTeamNameTxt;

  void Start() override;
  void OnclickUIPlayerTeam(bool on);
};
