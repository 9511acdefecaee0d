// The arms centre of a docked station: the station's weapon stock, the player's weapon store, the
// fleet's ships as tabs, a browser over the chosen ship's main mounts and one over its point-defence
// guns, and a 21-line sheet of the weapon last shown. Buying stores a star-1 copy; selling pays the
// price from the station's funds; mounting swaps a stored weapon with the one on the shown mount;
// upgrading raises the mounted weapon's level for money. The camera closes in on the weapon shown and
// a highlight shell marks it. The stored grid also serves the flight HUD's weapon view (discard only).
#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CaptainDateX;
class EquipPlayerSlotUI;
class EquipPlayerTeamSlotUI;
class EquipShopSlotUI;
class NormalTurretCtrl;
class ShipDateX;
class ShipEquip;

class EquipmentUI : public eng::MonoBehaviour {
  ENG_COMPONENT(EquipmentUI)
 public:
  static constexpr int kSheetLines = 21;

  std::vector<eng::Ref<EquipShopSlotUI>> equipShopSlotUIList;         // the station's stock
  std::vector<eng::Ref<EquipPlayerSlotUI>> equipPlayerSlotUIList;     // the player's store
  std::vector<eng::Ref<EquipPlayerTeamSlotUI>> equipPlayerTeamShipIList;  // fleet tabs
  std::vector<eng::Ref<eng::Text>> equipTips;  // the sheet's lines
  int equipChoosePlayerIndex = 0;
  int equipChooseStationIndex = 0;
  eng::Ref<eng::Image> equipTipicon;
  eng::Ref<eng::AnimatedPanel> equipShopInterface;      // the station's weapons
  eng::Ref<eng::AnimatedPanel> equipPlayerInterface;    // the player's stored weapons
  eng::Ref<eng::AnimatedPanel> equipTipsUIInterface;    // the chosen weapon's sheet
  eng::Ref<eng::AnimatedPanel> equipPlayerUIInterface;  // the fleet's ships
  eng::Ref<eng::AnimatedPanel> equipWeaponUIInterface;  // the chosen ship's mounts
  eng::Ref<NormalTurretCtrl> nowWeaponDateX;
  eng::Ref<NormalTurretCtrl> buyWeaponDateX;   // the stock weapon chosen
  eng::Ref<NormalTurretCtrl> sellWeaponDateX;  // the stored weapon chosen
  eng::Ref<ShipDateX> equimentShipdatex;       // the ship being outfitted
  eng::Ref<eng::GameObject> weaponEquipGameob;   // weapon on the main mount shown
  eng::Ref<eng::GameObject> fangkongEquipGameob;  // point-defence gun shown
  eng::Ref<eng::Button> sellEquipBtn, buyEquipBtn, equipEquipBtn, destroyEquipBtn, unequipEquipBtn, upLvEquipBtn;
  eng::Ref<eng::Button> weaponEquipBtn;
  int weaponEquipindex = 0;
  eng::Ref<eng::Image> weaponEquipImage;
  eng::Ref<eng::Text> weaponEquipTxt;
  eng::Ref<eng::Button> weaponEquipRightBtn, weaponEquipLiftBtn;
  eng::Ref<eng::Button> fangkongEquipBtn;
  int fangkongindex = 0;
  eng::Ref<eng::Image> fangkongEquipImage;
  eng::Ref<eng::Text> fangkongEquipTxt;
  eng::Ref<eng::Button> fangkongEquipRightBtn, fangkongEquipLeftBtn;
  bool isPlyaerequipinfo = false;  // the stored grid serves the HUD's weapon view

  void Start() override;

  void InitEquipMentStationUI(eng::Ref<CaptainDateX> station);
  void InitEquipMentPlayerUI(eng::Ref<CaptainDateX> captain);
  // Makes the ship the one outfitted and shows its first main mount and first point-defence gun.
  void InitEquipMentUI(eng::Ref<ShipDateX> ship);
  void InitPlayerTeamDate();
  void SetWeapon(eng::Ref<ShipEquip> equip, int index);
  // The record on the mount's first child; none when the mount has no child.
  NormalTurretCtrl* BasicToWeapon(eng::Ref<eng::GameObject> mount);
  void SetEquipTipsTxt(eng::Ref<NormalTurretCtrl> weapon);

  void OnclickMianR();
  void OnclickMianL();
  void OnclickFangkongR();
  void OnclickFangkongL();
  void OnclickmainWeapon();
  void Onclickfangkong();
  void OnclickBuyequip();
  void OnclickSellequip();
  void Onclickonequip();
  void OnclickDestroyEquip();
  void OnclickUpLvequip();

 private:
  void ShowButtons(bool sell, bool buy, bool equip, bool destroy, bool upgrade);
  void CameraOn(eng::GameObject* target);
  void Highlight(eng::GameObject* weapon);
  void ShowGun(int index);
  // Empties the chosen store slot and destroys its weapon; the sale also pays.
  void TakeOutChosen();
};
