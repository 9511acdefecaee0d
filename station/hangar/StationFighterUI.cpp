/*
 * Draws a ship's hangar bays and the station's drone offer, and builds, buys and unloads on the
 * chosen bay. The ship record holds three parallel lists: a nonzero drone id marks an occupied
 * bay, id 0 with capacity above 0 a built empty one, and capacity 0 or less one not built. The
 * sheet methods also prepare the buttons: the offer sheet stores the record to buy, an unbuilt
 * bay's sheet stores the quote. The handlers take no arguments, so the outfitted ship and the
 * chosen ids and slots must be set before a click has any effect.
 */
#include "station/hangar/StationFighterUI.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "interface/ScreenCommon.h"
#include "ships/FighterAi.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "station/StationDateX.h"
#include "station/hangar/StationFighterSlotUI.h"
#include "station/menu/ShipStationUI.h"

ENG_REGISTER(StationFighterUI, eng::MonoBehaviour) {
  t.field("stationPlayerShipFtdatex", &StationFighterUI::stationPlayerShipFtdatex)
      .field("stationbuyFighterShipdatex", &StationFighterUI::stationbuyFighterShipdatex)
      .field("stationsellFighterShipdatex", &StationFighterUI::stationsellFighterShipdatex)
      .field("stationFighterUIInterfaceList", &StationFighterUI::stationFighterUIInterfaceList)
      .field("stationPlayerfighterTipsInterface", &StationFighterUI::stationPlayerfighterTipsInterface)
      .field("stationCangkufighterInfoInterface", &StationFighterUI::stationCangkufighterInfoInterface)
      .field("stationPlayerCangkufighterInfoInterface", &StationFighterUI::stationPlayerCangkufighterInfoInterface)
      .field("stationShiplistInfoInterface", &StationFighterUI::stationShiplistInfoInterface)
      .field("stationPlayerStateInfoInterface", &StationFighterUI::stationPlayerStateInfoInterface)
      .field("stationCangkuFighterSlotUIList", &StationFighterUI::stationCangkuFighterSlotUIList)
      .field("stationPlayerFighterSlotUIList", &StationFighterUI::stationPlayerFighterSlotUIList)
      .field("stationPlayerfighterInfoTxtList", &StationFighterUI::stationPlayerfighterInfoTxtList)
      .field("stationCangkufighterInfoTxtList", &StationFighterUI::stationCangkufighterInfoTxtList)
      .field("stationPlayerfighterInfoImage", &StationFighterUI::stationPlayerfighterInfoImage)
      .field("stationCangkufighterInfoImage", &StationFighterUI::stationCangkufighterInfoImage)
      .field("stationPlayerfighterImgList", &StationFighterUI::stationPlayerfighterImgList)
      .field("stationPlayerfighterTxt", &StationFighterUI::stationPlayerfighterTxt)
      .field("statiPlCangkuUpBtnA", &StationFighterUI::statiPlCangkuUpBtnA)
      .field("statiPlCangkuUpBtnB", &StationFighterUI::statiPlCangkuUpBtnB)
      .field("statiPlfighterAddBtn", &StationFighterUI::statiPlfighterAddBtn)
      .field("statiPlfighterClearBtn", &StationFighterUI::statiPlfighterClearBtn)
      .field("stationCangkuChooseFighterId", &StationFighterUI::stationCangkuChooseFighterId)
      .field("stationCangkuChooseSlotId", &StationFighterUI::stationCangkuChooseSlotId)
      .field("stationPlayerChooseFighterId", &StationFighterUI::stationPlayerChooseFighterId)
      .field("stationPlayerChooseSlotId", &StationFighterUI::stationPlayerChooseSlotId)
      .field("fighterMoneytxt", &StationFighterUI::fighterMoneytxt)
      .field("fighterWighttxt", &StationFighterUI::fighterWighttxt)
      .field("shipFighterSlotUIList", &StationFighterUI::shipFighterSlotUIList)
      .field("upfighterCangkuprice", &StationFighterUI::upfighterCangkuprice);
}

namespace {

using namespace screen;

using SpriteRef = GameUI::SpriteRef;

// Takes a pointer to member, so one lookup serves the drone pictures and both sets of marks.
// Without a GameUI the result is a null sprite, which SetSprite then writes into the image like
// any other.
SpriteRef Picture(const std::vector<SpriteRef> GameUI::*list, int id) {
  GameUI* game = Game();
  return game ? GameUI::At(game->*list, id) : nullptr;
}
SpriteRef DronePicture(int id) { return Picture(&GameUI::stationFighterImgList, id); }
SpriteRef GreenMark(int id) { return Picture(&GameUI::fighterGreenImggList, id); }
SpriteRef RedMark(int id) { return Picture(&GameUI::fighterRedImggList, id); }
SpriteRef GameSprite(SpriteRef GameUI::*field) {
  GameUI* game = Game();
  return game ? game->*field : nullptr;
}

void SetSprite(const eng::Ref<eng::Image>& image, const SpriteRef& sprite) {
  if (eng::Image* i = image.get()) i->sprite = sprite;
}

void SetShown(const eng::Ref<eng::Image>& image, bool on) {
  if (eng::Image* i = image.get()) i->gameObject()->SetActive(on);
}

// The way a float prints when no format is asked for: up to seven significant digits.
std::string General(float v) { return eng::Format("%.7g", (double)v); }

// The shortest of the three lists sets the number of usable bays, so an index below it is valid in
// all of them. With lengths 4, 4 and 3 only bays 0 to 2 exist for this screen.
size_t Bays(const ShipDateX& s) {
  return std::min({s.ShipDateX_fighterIDList.size(), s.ShipDateX_fighterNumList.size(),
                   s.ShipDateX_fighterMaxNumList.size()});
}

// The bay type is not stored; it is derived from the capacity. The limit of 6 lies between kTypeA
// and kTypeB: 5 places give the A badge, 10 give the B badge.
SpriteRef TypeBadge(int capacity) {
  return GameSprite(capacity < 6 ? &GameUI::gameUICangkuSlotLVImgA : &GameUI::gameUICangkuSlotLVImgB);
}

SpriteRef FillBadge(bool full) {
  return GameSprite(full ? &GameUI::gameUIFighterSlotIsImgA : &GameUI::gameUIFighterSlotIsImgB);
}

// A missing object and an object without a turret component both give an empty name, so the sheet
// line keeps its label and shows nothing after it.
std::string WeaponName(eng::GameObject* g) {
  NormalTurretCtrl* w = g ? g->GetComponent<NormalTurretCtrl>() : nullptr;
  return w ? w->weapon_cn_name : std::string();
}

// The nine sheet lines of a drone type; `weaponsLabel` differs between the bay and offer sheets.
std::vector<std::string> DroneLines(ShipDateX& d, const std::string& weaponsLabel) {
  // A template without ShipEquip still gets a full sheet: the gun count becomes 0 and both weapon
  // names stay empty. The first gun is read only when the list has one.
  ShipEquip* equip = d.GetComponent<ShipEquip>();
  const size_t guns = equip ? equip->ship_weaponList.size() : 0;
  // The position in this list decides which text field a line lands in, because WriteLines pairs
  // the two by index. The offer sheet appends its price as the tenth line, so a line added here
  // would shift it.
  return {d.ShipDateX_name,
          "巡航速度：" + General(d.ShipDateX_maxForwardSpeed),
          "战斗机动：" + General(d.ShipDateX_minForwardSpeed),
          weaponsLabel + std::to_string(guns),
          "核弹型号：" + WeaponName(equip ? equip->fighterMissileOb.get() : nullptr),
          "装甲：" + General(d.ShipDateX_MaxHP),
          "护盾：------",
          "介绍：" + d.ShipDateX_desc,
          "主战武器：" + WeaponName(equip && guns > 0 ? equip->ship_weaponList[0].get() : nullptr)};
}

// Each text field is written on every call, and fields past the end of the lines are blanked. A
// one-line message therefore also wipes the nine or ten lines of the sheet shown before; lines
// without a field are dropped.
void WriteLines(const std::vector<eng::Ref<eng::Text>>& texts, const std::vector<std::string>& lines) {
  for (size_t i = 0; i < texts.size(); ++i) SetText(texts[i], i < lines.size() ? lines[i] : std::string());
}

std::string NoRecordLine(int id) { return eng::Format("型号 %d 的无人机没有资料，无法提供授权", id); }

}  // namespace

// Drone ids count from 1 while the prefab list counts from 0, so id 1 reads entry 0. Id 0, the
// mark of an empty bay, and negative ids fail the range test before the cast to size_t, and like
// an id past the end they give null.
ShipDateX* StationFighterUI::FighterTemplate(int id) {
  PreFabManeger* prefabs = Singleton::preFabManeger.get();
  FighterAi* t = prefabs && id >= 1 && (size_t)id <= prefabs->prefab_FighterList.size()
                     ? prefabs->prefab_FighterList[(size_t)id - 1].get()
                     : nullptr;
  ShipDateX* record = t ? t->GetComponent<ShipDateX>() : nullptr;
  if (!record) eng::Log::Warning(eng::Format("authorisation centre: drone id %d has no drone template", id));
  return record;
}

// The handlers are bound here and not in OnEnable, which can run many times for one object and
// would then bind them again.
void StationFighterUI::Start() {
  BindClick(statiPlCangkuUpBtnA, this, &StationFighterUI::OnClickUpA);
  BindClick(statiPlCangkuUpBtnB, this, &StationFighterUI::OnClickUpB);
  BindClick(statiPlfighterAddBtn, this, &StationFighterUI::OnClickAddFighter);
  BindClick(statiPlfighterClearBtn, this, &StationFighterUI::OnClickClearFighter);
}

// All four buttons start disabled each time the component is enabled, since no bay has been
// checked yet. IsClearCangkuFighterNum, BuildBay and the two drone handlers later switch the add
// and clear buttons.
void StationFighterUI::OnEnable() {
  for (auto* b : {&statiPlCangkuUpBtnA, &statiPlCangkuUpBtnB, &statiPlfighterAddBtn, &statiPlfighterClearBtn})
    SetInteractable(*b, false);
}

void StationFighterUI::SetStationPlayerTeamShipUI() {
  PlayerManager* pm = Singleton::playerManager.get();
  const size_t fleet = pm ? pm->_PlayerShipList.size() : 0;
  for (size_t i = 0; i < shipFighterSlotUIList.size(); ++i) {
    ShipFighterSlotUI* tab = shipFighterSlotUIList[i].get();
    if (!tab) continue;
    // The tab's position is the index into the player's ship list. Tabs beyond the fleet, or on an
    // entry without a ship record, get a null ship, the placeholder name and a dead toggle, so a
    // tab left over from a larger fleet cannot keep its old ship.
    tab->shipUIfighterslotID = (int)i;
    ShipDateX* ship = i < fleet && pm->_PlayerShipList[i] ? pm->_PlayerShipList[i]->GetComponent<ShipDateX>() : nullptr;
    tab->shipUIfightershipdateX = ship;
    SetText(tab->shipUIfighternameTxt, ship ? ship->ShipDateX_name : "无");
    if (auto* toggle = tab->GetComponent<eng::Toggle>()) toggle->interactable = ship != nullptr;
  }
}

// Redraws every bay row from the ship passed in. The funds and load line reads
// stationPlayerShipFtdatex instead, so the caller has to set that field to the same ship
// beforehand. A null ship counts as zero bays and disables all rows.
void StationFighterUI::SetStationPlayerFitghter(eng::Ref<ShipDateX> ref) {
  for (auto& panel : stationFighterUIInterfaceList) Show(panel);
  SetStationPlayerState();
  Show(stationShiplistInfoInterface);
  Show(stationPlayerStateInfoInterface);
  ShipDateX* ship = ref.get();
  const size_t bays = ship ? Bays(*ship) : 0;
  for (size_t i = 0; i < stationPlayerFighterSlotUIList.size(); ++i) {
    StationPlayerFighterSlotUI* row = stationPlayerFighterSlotUIList[i].get();
    if (!row) continue;
    auto* toggle = row->GetComponentInChildren<eng::Toggle>(true);
    // Rows past the ship's last bay are greyed out and their toggle is disabled, which has to be
    // undone at the top of the normal path when a ship with more bays is shown next.
    if (i >= bays) {
      SetSprite(row->fighterSlotImg, GameSprite(&GameUI::gameUICangkuSlotIsImgB));
      SetShown(row->fighterSlotRwImg, false);
      SetShown(row->fighterSlotLVImg, false);
      if (toggle) toggle->interactable = false;
      continue;
    }
    if (toggle) toggle->interactable = true;
    row->stationToogleId = (int)i;
    const int id = ship->ShipDateX_fighterIDList[i];
    const int count = ship->ShipDateX_fighterNumList[i];
    const int capacity = ship->ShipDateX_fighterMaxNumList[i];
    // The id is tested before the capacity, so a bay that holds a drone type is drawn as occupied.
    // The id left in the row is what tells the three states apart later: above 0 occupied, 0 built
    // and empty, -1 not built.
    if (id != 0) {
      row->isFighterCangkuUpA = row->isFighterCangkuUpB = false;
      SetShown(row->fighterSlotRwImg, true);
      SetShown(row->fighterSlotLVImg, true);
      SetSprite(row->fighterSlotImg, DronePicture(id));
      row->stationPlayerFighterId = id;
      SetSprite(row->fighterSlotLVImg, TypeBadge(capacity));
      SetSprite(row->fighterSlotRwImg, FillBadge(count >= capacity));
    } else if (capacity <= 0) {
      row->isFighterCangkuUpA = row->isFighterCangkuUpB = true;
      row->stationPlayerFighterId = -1;
      SetShown(row->fighterSlotRwImg, false);
      SetShown(row->fighterSlotLVImg, false);
      SetSprite(row->fighterSlotImg, GameSprite(&GameUI::gameUICangkuSlotIsImgA));
    } else {
      row->stationPlayerFighterId = 0;
      SetShown(row->fighterSlotRwImg, false);
      SetShown(row->fighterSlotLVImg, true);
      SetSprite(row->fighterSlotLVImg, TypeBadge(capacity));
      row->isFighterCangkuUpA = row->isFighterCangkuUpB = false;
      SetSprite(row->fighterSlotImg, DronePicture(0));
    }
  }
}

void StationFighterUI::SetStationCangkuFitghter(eng::Ref<StationDateX> ref) {
  StationDateX* station = ref.get();
  const size_t offered = station ? station->stationCap_fighterID_List.size() : 0;
  for (size_t i = 0; i < stationCangkuFighterSlotUIList.size(); ++i) {
    StationCangkuFighterSlotUI* row = stationCangkuFighterSlotUIList[i].get();
    if (!row) continue;
    auto* toggle = row->GetComponentInChildren<eng::Toggle>(true);
    // A row without an offer is only disabled; its picture, number and ids keep their previous
    // values.
    if (toggle) toggle->interactable = i < offered;
    if (i >= offered) continue;
    const int id = station->stationCap_fighterID_List[i];
    row->stationCangkuFighterId = id;
    row->stationCangkuFighterSlotId = (int)i;
    const auto& counts = station->stationCap_fighterNum_List;
    // The number list may be shorter than the id list; an offer without a number is shown as 0 but
    // stays selectable.
    SetText(row->fighterSlotNumTxt, i < counts.size() ? std::to_string(counts[i]) : std::string("0"));
    SetSprite(row->fighterSlotImg, DronePicture(id));
  }
}

void StationFighterUI::SetStationCangkuTips(int id, std::shared_ptr<eng::Sprite> img) {
  ShipDateX* d = FighterTemplate(id);
  // Stored even when null. OnClickAddFighter returns early without this record, so a drone type
  // that has no template cannot be bought after its sheet was opened.
  stationbuyFighterShipdatex = d;
  Show(stationCangkufighterInfoInterface);
  SetSprite(stationCangkufighterInfoImage, img);
  if (!d) {
    WriteLines(stationCangkufighterInfoTxtList, {NoRecordLine(id)});
    Speak(NoRecordLine(id));
    return;
  }
  std::vector<std::string> lines = DroneLines(*d, "主战武器： x");
  lines.push_back("价格：" + General(d->ShipDateX_price));
  WriteLines(stationCangkufighterInfoTxtList, lines);
}

// Chooses the sheet by id: 0 for an empty bay, negative for one not built with the two build
// prices, positive for the drone type in it. The capacity line and place marks follow in each
// case, provided the slot exists on the ship passed in.
void StationFighterUI::SetStationPlayerTips(int id, int slotid, eng::Ref<ShipDateX> ref, std::shared_ptr<eng::Sprite> img) {
  Show(stationPlayerCangkufighterInfoInterface);
  Show(stationPlayerfighterTipsInterface);
  SetSprite(stationPlayerfighterInfoImage, img);
  ShipDateX* ship = ref.get();
  if (id == 0) {
    WriteLines(stationPlayerfighterInfoTxtList, {"未配备战斗舰"});
  } else if (id < 0) {
    // The quote grows with the ship's price and the bay number. A ship priced 40000 gives bay 3 a
    // type A price of 40000 * 3 / 200 = 600 and a type B price of 1800. It is kept in the field
    // because the build buttons charge from there.
    const float p = (ship ? ship->ShipDateX_price : 0) * (float)slotid / 200;
    upfighterCangkuprice = p;
    WriteLines(stationPlayerfighterInfoTxtList, {"", "A型仓库容纳5艘", "B型仓库容纳10艘", "", "",
                                                 "A型 " + General(p) + "资金", "B型 " + General(3 * p) + "资金"});
  } else if (ShipDateX* d = FighterTemplate(id)) {
    stationsellFighterShipdatex = d;
    WriteLines(stationPlayerfighterInfoTxtList, DroneLines(*d, "主战武器数量： x"));
  } else {
    WriteLines(stationPlayerfighterInfoTxtList, {NoRecordLine(id)});
  }
  if (ship && slotid >= 0 && (size_t)slotid < Bays(*ship)) {
    // Both helpers read stationPlayerShipFtdatex, not the ship given to this method, and check the
    // bay against that ship again. The two have to be the same for the numbers to match the sheet.
    ShowCapacity(slotid);
    ShowPlaces(slotid, ship->ShipDateX_fighterIDList[(size_t)slotid]);
  }
}

void StationFighterUI::ShowCapacity(int bay) {
  ShipDateX* ship = stationPlayerShipFtdatex.get();
  if (!ship || bay < 0 || (size_t)bay >= Bays(*ship)) return;
  SetText(stationPlayerfighterTxt, "机舱容量\n" + std::to_string(ship->ShipDateX_fighterNumList[(size_t)bay]) + "/" +
                                       std::to_string(ship->ShipDateX_fighterMaxNumList[(size_t)bay]));
}

// Marks each place of the bay for drone type t. With 2 drones in a bay of 5, places 0 and 1 turn
// green, 2 to 4 red, and places from 5 on get the closed picture. In a full bay all places below
// the capacity are green.
void StationFighterUI::ShowPlaces(int bay, int t) {
  ShipDateX* ship = stationPlayerShipFtdatex.get();
  if (!ship || bay < 0 || (size_t)bay >= Bays(*ship)) return;
  const int count = ship->ShipDateX_fighterNumList[(size_t)bay];
  const int capacity = ship->ShipDateX_fighterMaxNumList[(size_t)bay];
  for (size_t i = 0; i < stationPlayerfighterImgList.size(); ++i) {
    const int place = (int)i;
    SpriteRef mark;
    if (place >= capacity) mark = GameSprite(&GameUI::gameUICangkuSlotJinguImg);
    else if (count < capacity) mark = place < count ? GreenMark(t) : RedMark(t);
    else mark = GreenMark(t);
    SetSprite(stationPlayerfighterImgList[i], mark);
  }
}

// Sets the add and clear buttons for a bay. At 0 of 5 only add works, at 2 of 5 both do, at 5 of 5
// only clear. A negative id is a bay not built yet, where neither applies.
void StationFighterUI::IsClearCangkuFighterNum(int id, int slotid) {
  ShipDateX* ship = stationPlayerShipFtdatex.get();
  if (id < 0 || !ship || slotid < 0 || (size_t)slotid >= Bays(*ship)) {
    SetInteractable(statiPlfighterAddBtn, false);
    SetInteractable(statiPlfighterClearBtn, false);
    return;
  }
  const int count = ship->ShipDateX_fighterNumList[(size_t)slotid];
  SetInteractable(statiPlfighterAddBtn, count < ship->ShipDateX_fighterMaxNumList[(size_t)slotid]);
  SetInteractable(statiPlfighterClearBtn, count > 0);
}

// Funds and load are refreshed independently, so a missing player record or ship leaves just its
// own line unchanged. Methods that alter either value call this last.
void StationFighterUI::SetStationPlayerState() {
  if (CaptainDateX* player = PlayerCaptain()) SetText(fighterMoneytxt, "资金 " + General(player->captainDateX_money));
  if (ShipDateX* ship = stationPlayerShipFtdatex.get())
    SetText(fighterWighttxt, ship->ShipDateX_name + " 容量：" + General(ship->ShipDateX_Nowvolme) + "/" +
                                 General(ship->ShipDateX_Maxvolme));
}

// The common guard of the button handlers. On failure bay is left untouched, so callers may use it
// only after a true result. The initial slot of -1 fails here, which makes a click without a
// selection do nothing.
bool StationFighterUI::SelectedBay(ShipDateX*& ship, size_t& bay) const {
  ship = stationPlayerShipFtdatex.get();
  if (!ship || stationPlayerChooseSlotId < 0 || (size_t)stationPlayerChooseSlotId >= Bays(*ship)) return false;
  bay = (size_t)stationPlayerChooseSlotId;
  return true;
}

// Turns the selected bay into a built, empty one with num places. It neither charges the player
// nor checks for an existing bay; BuildBay does both before calling it. The count is written as 0
// in the text because a bay not built holds no drones.
void StationFighterUI::SetUpFighterCangku(int num) {
  ShipDateX* ship = nullptr;
  size_t bay = 0;
  if (!SelectedBay(ship, bay)) return;
  StationPlayerFighterSlotUI* row = At(stationPlayerFighterSlotUIList, (int)bay);
  if (row) SetShown(row->fighterSlotLVImg, true);
  ship->ShipDateX_fighterMaxNumList[bay] = num;
  if (row) SetSprite(row->fighterSlotLVImg, TypeBadge(num));
  SetText(stationPlayerfighterTxt, "机舱容量\n0/" + std::to_string(num));
  SetInteractable(statiPlCangkuUpBtnA, false);
  SetInteractable(statiPlCangkuUpBtnB, false);
  if (row) {
    SetSprite(row->fighterSlotImg, DronePicture(0));
    row->stationPlayerFighterId = 0;
    row->isFighterCangkuUpA = row->isFighterCangkuUpB = false;
  }
  ShowPlaces((int)bay, 0);
}

// Checks everything before the first write, so a refused build costs nothing. Funds equal to the
// price are enough.
void StationFighterUI::BuildBay(float price, int places) {
  Click();
  CaptainDateX* player = PlayerCaptain();
  ShipDateX* ship = nullptr;
  size_t bay = 0;
  // Only a bay not built yet is built; the buttons allow no other, a direct call neither.
  if (!player || !SelectedBay(ship, bay) || ship->ShipDateX_fighterMaxNumList[bay] > 0) return;
  if (player->captainDateX_money < price) {
    Speak("资金不足，无法给你扩展舰舱");
    return;
  }
  player->captainDateX_money -= price;
  Hide(stationPlayerfighterTipsInterface);
  // The chosen id moves from -1 to 0, matching a built empty bay, and buying is enabled at once
  // without selecting the row again.
  stationPlayerChooseFighterId = 0;
  SetInteractable(statiPlfighterAddBtn, true);
  SetUpFighterCangku(places);
  SetStationPlayerState();
}

void StationFighterUI::OnClickUpA() { BuildBay(upfighterCangkuprice, kTypeA); }

// The factor 3 has to agree with the type B price that SetStationPlayerTips prints.
void StationFighterUI::OnClickUpB() { BuildBay(3 * upfighterCangkuprice, kTypeB); }

void StationFighterUI::OnClickAddFighter() {
  Click();
  CaptainDateX* player = PlayerCaptain();
  ShipDateX* d = stationbuyFighterShipdatex.get();
  ShipDateX* ship = nullptr;
  size_t b = 0;
  if (!player || !d || stationCangkuChooseFighterId <= 0 || !SelectedBay(ship, b)) return;
  const int chosen = stationCangkuChooseFighterId;
  // Id and count are references into the ship's lists, so assigning to them changes the ship
  // itself. The capacity is a plain copy, as buying never alters it.
  int& id = ship->ShipDateX_fighterIDList[b];
  int& count = ship->ShipDateX_fighterNumList[b];
  const int capacity = ship->ShipDateX_fighterMaxNumList[b];
  StationPlayerFighterSlotUI* row = At(stationPlayerFighterSlotUIList, (int)b);
  auto affordable = [&] {
    if (player->captainDateX_money < d->ShipDateX_price) {
      Speak("资金不足以购买授权");
      return false;
    }
    // The load must stay strictly below the limit: with 90 of 100 used, a drone of weight 10 is
    // refused and one of 9 is accepted. Funds, in contrast, may be spent down to exactly zero.
    if (!(ship->ShipDateX_Nowvolme + d->ShipDateX_wight < ship->ShipDateX_Maxvolme)) {
      Speak("该舰船超重，请卸载多余物件或物资");
      return false;
    }
    return true;
  };
  // Buys one drone, to be called only after affordable() has agreed. The mark is set before the
  // count goes up, because the old count is the index of the first free place: with 2 drones
  // aboard, mark 2 turns green and the count becomes 3.
  auto buyOne = [&] {
    player->captainDateX_money -= d->ShipDateX_price;
    ship->ShipDateX_Nowvolme += d->ShipDateX_wight;
    if (row) SetSprite(row->fighterSlotImg, DronePicture(chosen));
    if (row) SetShown(row->fighterSlotRwImg, true);
    if (row) SetSprite(row->fighterSlotRwImg, FillBadge(false));
    if (eng::Image* mark = At(stationPlayerfighterImgList, count)) mark->sprite = GreenMark(chosen);
    count += 1;
    ShowCapacity((int)b);
  };
  // The first drone fixes the bay's type. The id goes into the ship's list, the selection and the
  // row together, so that later clicks and a newly opened sheet agree. A bay not built has
  // capacity 0 and leaves here.
  if (id == 0) {
    if (count >= capacity) return;
    if (affordable()) {
      SetInteractable(statiPlfighterClearBtn, true);
      id = chosen;
      stationPlayerChooseFighterId = chosen;
      if (row) row->stationPlayerFighterId = chosen;
      buyOne();
    }
  } else if (id == chosen) {
    if (count >= capacity) Speak("该机库已满员！");
    else if (affordable()) {
      buyOne();
      // buyOne sets the badge to not full, so the full badge has to follow it once the last place
      // is taken.
      if (count == capacity && row) SetSprite(row->fighterSlotRwImg, FillBadge(true));
    }
  } else {
    Speak("机库无人机类型与选择增加的无人机类型不一致，请重新选择");
  }
  SetStationPlayerState();
}

void StationFighterUI::OnClickClearFighter() {
  Click();
  ShipDateX* ship = nullptr;
  size_t b = 0;
  if (!SelectedBay(ship, b)) return;
  int& id = ship->ShipDateX_fighterIDList[b];
  int& count = ship->ShipDateX_fighterNumList[b];
  const int t = id;
  // The clear button stays enabled after the last drone is gone, so another click ends up here and
  // is answered by speech.
  if (count <= 0) {
    Speak("机库已清空");
    return;
  }
  // Without the drone's record its weight is unknown and the load would go wrong.
  ShipDateX* d = FighterTemplate(t);
  if (!d) {
    Speak(NoRecordLine(t));
    return;
  }
  StationPlayerFighterSlotUI* row = At(stationPlayerFighterSlotUIList, (int)b);
  SetInteractable(statiPlfighterAddBtn, true);
  if (row) SetSprite(row->fighterSlotRwImg, FillBadge(false));
  // The last occupied place is count - 1, so with 3 drones aboard mark 2 turns red. This has to
  // come before the count is lowered.
  if (eng::Image* mark = At(stationPlayerfighterImgList, count - 1)) mark->sprite = RedMark(t);
  count -= 1;
  ShowCapacity((int)b);
  ship->ShipDateX_Nowvolme -= d->ShipDateX_wight;
  // Removing the last drone also resets the id to 0 in the ship and the row. OnClickAddFighter
  // then treats the bay as untyped, so a different drone type can be bought into it; the capacity
  // stays.
  if (count == 0) {
    if (row) SetSprite(row->fighterSlotImg, DronePicture(0));
    const int capacity = ship->ShipDateX_fighterMaxNumList[b];
    for (int i = 0; i < capacity; ++i)
      if (eng::Image* mark = At(stationPlayerfighterImgList, i)) mark->sprite = DronePicture(0);
    id = 0;
    if (row) row->stationPlayerFighterId = 0;
    if (row) SetShown(row->fighterSlotRwImg, false);
  }
  SetStationPlayerState();
}
