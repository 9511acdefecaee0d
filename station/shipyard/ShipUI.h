// The shipyard of a docked station; its fleet side is also the flight HUD's ship view.
//
// Building (ShipUIBuilding.cpp): the blueprints the player holds, each previewed as a ship
// ("cloneShip") under the docked station, scaled by the blueprint's completeness; a build order turns
// the preview into the ship under construction ("buildShip"), recorded on the station with its
// countdown, and consumes the blueprint. Once built, the ship is handed to a fleet captain, whose
// ship it replaces.
//
// Fleet care (ShipUIFleet.cpp): one tab per fleet ship, its stats sheet, five upgrades paid in
// materials from the player's hold (docked only), repair, sale, rename and change of flagship.
//
// Choices of this shipyard:
// - a station builds one ship at a time: a second order there is refused before anything is spent;
// - the order checks the price but does not charge it;
// - the built ship can be collected once its countdown has run out;
// - the hand-over makes the ship captain i's in every respect (links, parent, world list, and for
//   the flagship the listener, the controls, the formation points and the cargo load), and the ship
//   it replaces leaves the scene with its weapons;
// - the preview of a design without a ship template is refused with a line and a log entry.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class ItemDateX;
class ShipDateX;
class ShipSlotUI;
class ShipUIItemSlot;
class StationDateX;

class ShipUI : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipUI)
 public:
  // ---- building ----
  eng::Ref<eng::Button> shipItemLeltBtn;
  eng::Ref<eng::Button> shipItemRgihtBtn;
  eng::Ref<eng::Image> shipItemSlotimage;
  eng::Ref<eng::Text> designitemNameTxt;
  eng::Ref<eng::Text> designitemRungsTxt;
  eng::Ref<eng::Button> buildShipBtn;
  eng::Ref<eng::Button> GetShipShipBtn;
  eng::Ref<eng::Button> closeAddshiptoCaptainBtn;
  eng::Ref<eng::AnimatedPanel> shiUIinterface;          // the blueprint browser
  eng::Ref<eng::AnimatedPanel> shipTipsInfointerface;   // the stats sheet
  eng::Ref<eng::AnimatedPanel> shipSilderinterface;     // construction progress
  eng::Ref<eng::AnimatedPanel> captainShipinterface;    // the captain chooser
  eng::Ref<eng::AnimatedPanel> shipChangeNameinterface;
  eng::Ref<eng::AnimatedPanel> shipCaptaininterface;    // the fleet list
  std::vector<eng::Ref<ItemDateX>> canbuildShipItemIDlist;
  int buildShipIndex = 0;
  eng::Ref<eng::GameObject> buildChooseShipOb;  // the preview, or the ship under construction
  eng::Ref<eng::Text> jinduTxt;                 // build progress, or the chosen ship's damage
  std::vector<eng::Ref<eng::Button>> addShiptoCaptainBtnlist;
  std::vector<eng::Ref<eng::Image>> addShiptoCaptainImagelist;
  eng::Ref<eng::Button> showBuildBtn;  // back to the blueprints from a fleet tab

  // ---- fleet care ----
  eng::Ref<eng::Button> shipSellBtn;
  eng::Ref<eng::Button> changeMianShipBtn;
  eng::Ref<eng::Button> reparehipBtn;
  eng::Ref<eng::Button> changeNameBtn;
  eng::Ref<eng::InputField> inputShipName;
  std::vector<eng::Ref<eng::Text>> shipbasicInfoList;  // 16 lines
  std::vector<eng::Ref<eng::Text>> shipcotrlInfoList;  // 12 lines
  std::vector<eng::Ref<ShipSlotUI>> shipSlotUIList;
  eng::Ref<ShipDateX> chooseShipdatex;
  int chooseShipdatexIndex = 0;
  std::vector<eng::Ref<ShipUIItemSlot>> ShipUIItemSlotList;  // armour, energy, regeneration, shield, shield regeneration
  std::vector<eng::Ref<eng::Text>> upshipTextList;
  eng::Ref<eng::Button> upHpButton;
  eng::Ref<eng::Button> upenrgyButton;
  eng::Ref<eng::Button> upenrgtBackButton;
  eng::Ref<eng::Button> upshieldButton;
  eng::Ref<eng::Button> upshieldBackButton;

  static constexpr int kPreviewLayer = 12;
  static constexpr float kPreviewDistance = 20;
  static constexpr float kFleetDistance = 15;
  static constexpr int kMaxShipsForHandOver = 3;  // more fleet ships than this and nothing is handed over
  static constexpr float kHandOverGap = 5;        // world units kept between a handed-over ship and the fleet

  void Start() override;
  void Update() override;

  // ---- building ----
  void SetInitShipUIBuild();
  void OncliclLelt();
  void OncliclRight();
  void SetBuildShipChooseResources(const std::string& loadstring);
  // Removes the preview; the ship under construction is only hidden.
  void IsDestryBiuldModel();
  void OncliclBuildShip();
  void OnclickGetShip();
  void OnclickGetShipToCaptain0() { HandOver(0); }
  void OnclickGetShipToCaptain1() { HandOver(1); }
  void OnclickGetShipToCaptain2() { HandOver(2); }
  void OnclickGetShipToCaptain3() { HandOver(3); }
  void OnclickGetShipToCaptain4() { HandOver(4); }
  void OnclickCloseShipToCaptain();
  void GetShipToCaptain(int index);
  void SetInitShipHadBuild();
  void SetInitShipBuildTime();

  // ---- fleet care ----
  void SetPlayerShipslot();
  void SetshipUIShipslot();
  void InitShipUIItemSlotList();
  void IntChooseShip();
  // Does nothing without a ship.
  void SetShipBsiceInfo(eng::Ref<ShipDateX> spdx);
  void SetShiCtrolInfo(eng::Ref<ShipDateX> spdx);
  void SetUpshipItemText();
  // true: the station's view (building and care); false: the flight HUD's.
  void SetShipuiBtnlist(bool fal);
  void OnclickUpHp() { Upgrade(0); }
  void OnclickUpenrgy() { Upgrade(1); }
  void OnclickUpenrgtBack() { Upgrade(2); }
  void OnclickUpshield() { Upgrade(3); }
  void OnclickUpshieldBack() { Upgrade(4); }
  void UpshipEffect(eng::Ref<ShipDateX> spdx);
  void OnclickRepaireShip();
  void OnclickSellShip();
  void OnclicKChageShipName();
  void OnclickSetMainShip();
  void ChangeShipName(const std::string& name);
  // The tab handler (ShipSlotUI.ChooseShipslot): shows the tab's ship.
  void ChooseFleetTab(ShipSlotUI& tab);

  // The material item and cost in items of upgrade u (0 to 4) at level L.
  static int UpgradeItem(int u);
  static int UpgradeCost(int u, int level);

 private:
  void ShowBlueprint(const std::string& rungsLine);
  void HandOver(int slot);
  void Upgrade(int u);
  void SetBrowserButtons(bool on);
  StationDateX* DockedStation() const;
  ItemDateX* ShownBlueprint() const;
};
