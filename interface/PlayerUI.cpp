/*
 * Drives the flight HUD: funds and rank, the four info views, the return, fast-move and mission
 * switches, and the tips and banners. PlayerLvinit must run first to set palyercapdx, the captain
 * that the funds line, the ranks and the views read; until then Update and the rank methods return
 * early. The view handlers share one path: ViewPreamble puts the menu away, OpenView shows and
 * hides the station screens' panels, and the handler then fills its own panel.
 * OnclickCloesPlayerInfo undoes this for all views at once. Promotions and war tips arrive through
 * EventCenter, where OnEnable registers and OnDestroy removes the handlers.
 */
#include "interface/PlayerUI.h"

#include <any>
#include <bit>
#include <cmath>
#include <optional>
#include <utility>

#include "interface/AllobinfoUI.h"
#include "interface/FastMoveSlider.h"

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/ContentFault.h"
#include "core/EventCenter.h"
#include "core/MissionDateX.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/StringManager.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/ToggleGroup.h"
#include "interface/GameUI.h"
#include "interface/MuenUI.h"
#include "interface/PlayerinfosoltUI.h"
#include "interface/ScreenCommon.h"
#include "interface/ShipPosUI.h"
#include "ships/AIShipCtrl.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/WarInfoFeed.h"
#include "station/ShopManager.h"
#include "station/arms/EquipmentUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/shipyard/ShipUI.h"
#include "station/trade/StationBussinessUI.h"
#include "world/MapUI.h"
#include "world/MiniMap.h"
#include "world/SolarSolt.h"
#include "world/TunnelUI.h"

ENG_REGISTER(PlayerUI, eng::MonoBehaviour) {
  t.field("playerUItipsOB", &PlayerUI::playerUItipsOB)
      .field("menuBtn", &PlayerUI::menuBtn)
      .field("lookShipDistanceBtn", &PlayerUI::lookShipDistanceBtn)
      .field("lookShipDistanceTxt", &PlayerUI::lookShipDistanceTxt)
      .field("lookquanxiTog", &PlayerUI::lookquanxiTog)
      .field("lookquanxiTxt", &PlayerUI::lookquanxiTxt)
      .field("lookmissiontog", &PlayerUI::lookmissiontog)
      .field("lookmissionTxt", &PlayerUI::lookmissionTxt)
      .field("backSationBtn", &PlayerUI::backSationBtn)
      .field("backNeartog", &PlayerUI::backNeartog)
      .field("fastMovetog", &PlayerUI::fastMovetog)
      .field("islookDistance", &PlayerUI::islookDistance)
      .field("distanceFather", &PlayerUI::distanceFather)
      .field("playerUIshipandcangkuinterface", &PlayerUI::playerUIshipandcangkuinterface)
      .field("_playerMoneyTxt", &PlayerUI::_playerMoneyTxt)
      .field("_playerLvNameTxt", &PlayerUI::_playerLvNameTxt)
      .field("_junxianLevelTxt", &PlayerUI::_junxianLevelTxt)
      .field("_junxianLevelImage", &PlayerUI::_junxianLevelImage)
      .field("_playerHeadimage", &PlayerUI::_playerHeadimage)
      .field("playerwearponInfoTog", &PlayerUI::playerwearponInfoTog)
      .field("playerBussineesInfoTog", &PlayerUI::playerBussineesInfoTog)
      .field("playershipInfoTog", &PlayerUI::playershipInfoTog)
      .field("playerMiniMapInfoTog", &PlayerUI::playerMiniMapInfoTog)
      .field("closePlayerUIbtn", &PlayerUI::closePlayerUIbtn)
      .field("playerAttackImg", &PlayerUI::playerAttackImg)
      .field("fastMoveSlider", &PlayerUI::fastMoveSlider)
      .field("minimap", &PlayerUI::minimap)
      .field("shipPosUI", &PlayerUI::shipPosUI)
      .field("maxMoveSpeedtxt", &PlayerUI::maxMoveSpeedtxt)
      .field("nowMoveSpeedtxt", &PlayerUI::nowMoveSpeedtxt)
      .field("mapUI", &PlayerUI::mapUI)
      .field("mapUIns", &PlayerUI::mapUIns);
  t.method("OnclickMenu", &PlayerUI::OnclickMenu);
}

namespace {

constexpr int kFastMoveItem = 34;       // the decompressed neutron source, spent per fast move
constexpr float kFastMoveSeconds = 50;  // one fast move

// A new handler is built for each add and each remove, so the two are matched by target and
// method, not by one kept object.
WarTipsCallBack TipsHandler(PlayerUI* ui) {
  return WarTipsCallBack::Bind(eng::Ref<PlayerUI>(ui), &PlayerUI::AismallWarEventTips);
}

// The clock's payload is a text the promotion does not read.
OneCallBack LvUpHandler(PlayerUI* ui) {
  // A lambda cannot be compared with another, so the owner and the name "PlayLvUp" have to
  // identify this handler when it is removed. Changing the name in one place only would leave the
  // old listener behind.
  eng::Ref<PlayerUI> self(ui);
  return OneCallBack::Bind(ui, "PlayLvUp", [self](const std::any&) {
    if (PlayerUI* hud = self.get()) hud->PlayLvUp(nullptr);
  });
}

using screen::Click;
using screen::Flagship;
using screen::Hide;
using screen::Show;

GameUI* Screens() { return screen::Game(); }

// Null both when there is no flagship and when the flagship has no ShipMove; callers need not tell
// the two apart.
ShipMove* FlagshipMove() {
  eng::GameObject* ship = Flagship();
  return ship ? ship->GetComponent<ShipMove>() : nullptr;
}

void SetShown(const eng::Ref<eng::Button>& b, bool shown) { screen::SetActive(b, shown); }

void SetShown(const eng::Ref<eng::GameObject>& ob, bool shown) {
  if (eng::GameObject* g = ob.get()) g->SetActive(shown);
}

void SwitchOff(const eng::Ref<eng::Toggle>& t) {
  if (eng::Toggle* toggle = t.get()) toggle->set_isOn(false);
}

void CloseStarMap(const eng::Ref<MiniMap>& map) {
  if (MiniMap* m = map.get()) m->CloseMin3dMap();
}

void DestroyNewGameTip() {
  if (PreFabManeger* prefabs = Singleton::preFabManeger.get()) prefabs->DestroyTipstxt();
}

// The experience rank `rank` needs for the next rank; none past the table's end (the last rank).
std::optional<int> NextThreshold(int rank) {
  PlayerManager* pm = Singleton::playerManager.get();
  // With a table of 5 entries, rank 3 gives entry 4, while rank 4 asks for entry 5 and gets none.
  // Rank -1 would ask for entry 0 and is refused too, so entry 0 is never a threshold.
  const int next = rank + 1;
  if (!pm || next <= 0 || next >= (int)pm->_playerShipLvExpList.size()) return std::nullopt;
  return pm->_playerShipLvExpList[(size_t)next];
}

// No decimals, halves away from zero.
std::string Whole(float v) { return eng::Format("%.0f", (double)std::round(v)); }

// The station screens' panels that the views show and hide, by role.
struct ViewPanels {
  // Plain pointers looked up at construction: build this anew in each handler and do not keep it
  // past the call. Without a ShipStationUI all three stay null and the methods below do nothing.
  EquipmentUI* arms = nullptr;
  StationBussinessUI* trade = nullptr;
  ShipUI* yard = nullptr;

  ViewPanels() {
    if (ShipStationUI* root = screen::Screens()) {
      arms = root->equipmentUI.get();
      trade = root->stationBussinessUI.get();
      yard = root->shipUI.get();
    }
  }
  static void Set(const eng::Ref<eng::AnimatedPanel>& panel, bool shown) { shown ? Show(panel) : Hide(panel); }
  void WeaponList(bool shown) const {
    if (arms) Set(arms->equipPlayerInterface, shown);
  }
  void CargoList(bool shown) const {
    if (trade) Set(trade->bussinessPlayerInterface, shown);
  }
  // The ship's info and captain panels go together. The yard's shipSilderinterface is not part of
  // the view and is only hidden when the views are closed.
  void ShipPanels(bool shown) const {
    if (!yard) return;
    Set(yard->shipTipsInfointerface, shown);
    Set(yard->shipCaptaininterface, shown);
  }
  // A detail panel belongs to an item picked in an earlier view, so it must not stay up beside
  // another list.
  void HideDetails() const {
    if (trade) Hide(trade->bussinessTipsUIInterface);
    if (arms) Hide(arms->equipTipsUIInterface);
  }
};

// Every view first puts the in-game menu away, then clicks.
void ViewPreamble() {
  // Runs when a view is switched off as well as on, since the handlers call it before they look at
  // the toggle.
  GameUI* game = Screens();
  if (MuenUI* menu = game ? game->muenUI.get() : nullptr) {
    MuenUI::Hide(menu->muenUIInterface);
    MuenUI::Hide(menu->savePlaneInterface);
    MuenUI::Hide(menu->muenSettingInterface);
  }
  Click();
}

// What a view switched on shows: the close button, the return button with the star map only, and
// of the station screens' panels those of this view; the detail panels go, and every view but the
// star map closes it.
ViewPanels OpenView(PlayerUI& hud, bool starMap, bool weapons, bool cargo, bool ship) {
  // Each flag is applied as show or hide, so a view also clears what the previous one left. The
  // weapon view, for example, passes true for weapons alone, which hides the cargo list and the
  // ship panels and closes the star map.
  SetShown(hud.closePlayerUIbtn, true);
  SetShown(hud.backSationBtn, starMap);
  // Returned to the caller, so it fills the same panels that were shown here without a second
  // lookup.
  ViewPanels panels;
  panels.WeaponList(weapons);
  panels.CargoList(cargo);
  panels.ShipPanels(ship);
  panels.HideDetails();
  if (!starMap) CloseStarMap(hud.minimap);
  return panels;
}

}  // namespace

void PlayerUI::OnEnable() {
  // Enabled again, the HUD must not listen twice: two promotions would be two ranks per broadcast,
  // and every tip would stand twice in the feed.
  if (EventCenter::HasEntry(MoreEventType::Event_UI_PlayerWarTips))
    EventCenter::RemoveListen(MoreEventType::Event_UI_PlayerWarTips, TipsHandler(this));
  EventCenter::AddListen(MoreEventType::Event_UI_PlayerWarTips, TipsHandler(this));
  EventCenter::RemoveListener(OneEventType::Event_palyerLV_up, LvUpHandler(this));
  EventCenter::AddListener(OneEventType::Event_palyerLV_up, LvUpHandler(this));
}

// Without this, EventCenter would go on holding handlers for a HUD that no longer exists. The
// handlers are rebuilt here and match those that OnEnable added.
void PlayerUI::OnDestroy() {
  if (EventCenter::HasEntry(MoreEventType::Event_UI_PlayerWarTips))
    EventCenter::RemoveListen(MoreEventType::Event_UI_PlayerWarTips, TipsHandler(this));
  EventCenter::RemoveListener(OneEventType::Event_palyerLV_up, LvUpHandler(this));
}

void PlayerUI::Start() {
  // Faults are only logged and do not stop the HUD from starting, which is why the handlers still
  // test their references.
  for (const std::string& fault : CheckContent("UI/GameUI", *this)) eng::Log::Warning(fault);
  if (eng::Toggle* toggle = lookquanxiTog.get()) {
    // Nothing is captured: GameUI is looked up at each change, so it need not exist yet when Start
    // runs.
    toggle->onValueChanged.AddListener([](bool on) {
      if (GameUI* game = Screens()) game->Openmap(on);
    });
  }
  // Each of these handlers gets both states of its toggle and has to deal with being switched off.
  screen::BindToggle(playerMiniMapInfoTog, this, &PlayerUI::OnclickMinimap);
  screen::BindToggle(playerwearponInfoTog, this, &PlayerUI::CheckPlayerWeaponInfo);
  screen::BindToggle(playerBussineesInfoTog, this, &PlayerUI::CheckPlayerBussinessInfo);
  screen::BindToggle(playershipInfoTog, this, &PlayerUI::CheckPlayerShipInfo);
  screen::BindClick(closePlayerUIbtn, this, &PlayerUI::OnclickCloesPlayerInfo);
  screen::BindToggle(lookmissiontog, this, &PlayerUI::OnlickLookMission);
  screen::BindToggle(backNeartog, this, &PlayerUI::OnlickBackNear);
  screen::BindToggle(fastMovetog, this, &PlayerUI::OnlickFastMove);
  screen::BindClick(backSationBtn, this, &PlayerUI::OnclickBackStation);
  screen::BindToggle(lookShipDistanceBtn, this, &PlayerUI::OnclickLookShipDistance);
}

// Gathers all the faults instead of stopping at the first, so one run shows everything to be set.
// An empty list means that none was found.
std::vector<std::string> PlayerUI::CheckContent(const std::string& file, const PlayerUI& hud) {
  std::vector<std::string> errors;
  auto fault = [&](const char* field, const char* what) {
    errors.push_back(content_fault::Fault(file, hud.gameObject(), "PlayerUI", field, what));
  };
  // Not every registered field is listed. shipPosUI, for one, is left out because MakeBanner fills
  // it at run time and it is normally empty at the start.
  const std::pair<bool, const char*> needed[] = {
      {(bool)hud.playerUItipsOB, "playerUItipsOB"},
      {(bool)hud.menuBtn, "menuBtn"},
      {(bool)hud.lookquanxiTog, "lookquanxiTog"},
      {(bool)hud.lookquanxiTxt, "lookquanxiTxt"},
      {(bool)hud.lookmissiontog, "lookmissiontog"},
      {(bool)hud.lookmissionTxt, "lookmissionTxt"},
      {(bool)hud.backSationBtn, "backSationBtn"},
      {(bool)hud.backNeartog, "backNeartog"},
      {(bool)hud.fastMovetog, "fastMovetog"},
      {(bool)hud.playerUIshipandcangkuinterface, "playerUIshipandcangkuinterface"},
      {(bool)hud._playerMoneyTxt, "_playerMoneyTxt"},
      {(bool)hud._playerLvNameTxt, "_playerLvNameTxt"},
      {(bool)hud._junxianLevelTxt, "_junxianLevelTxt"},
      {(bool)hud._junxianLevelImage, "_junxianLevelImage"},
      {(bool)hud._playerHeadimage, "_playerHeadimage"},
      {(bool)hud.playerwearponInfoTog, "playerwearponInfoTog"},
      {(bool)hud.playerBussineesInfoTog, "playerBussineesInfoTog"},
      {(bool)hud.playershipInfoTog, "playershipInfoTog"},
      {(bool)hud.playerMiniMapInfoTog, "playerMiniMapInfoTog"},
      {(bool)hud.closePlayerUIbtn, "closePlayerUIbtn"},
      {(bool)hud.fastMoveSlider, "fastMoveSlider"},
      {(bool)hud.minimap, "minimap"},
      {(bool)hud.mapUI, "mapUI"},
  };
  for (const auto& [set, field] : needed)
    if (!set) fault(field, "not set");
  // Closing switches the views off through the star map's group, so all four must share it.
  const eng::Toggle* map = hud.playerMiniMapInfoTog.get();
  // An unset star map toggle leaves the group null without a second fault, as the table above has
  // already reported it.
  const eng::ToggleGroup* group = map ? map->group() : nullptr;
  if (map && !group) fault("playerMiniMapInfoTog", "in no toggle group");
  const std::pair<const eng::Ref<eng::Toggle>*, const char*> views[] = {
      {&hud.playerwearponInfoTog, "playerwearponInfoTog"},
      {&hud.playerBussineesInfoTog, "playerBussineesInfoTog"},
      {&hud.playershipInfoTog, "playershipInfoTog"},
  };
  // With no group to compare against, the check is skipped, so one missing group gives one fault
  // and not four. Unset toggles are passed over here for the same reason.
  for (const auto& [toggle, field] : views)
    if (group && toggle->get() && toggle->get()->group() != group) fault(field, "not in the star map toggle's group");
  return errors;
}

void PlayerUI::Update() {
  CaptainDateX* captain = palyercapdx.get();
  eng::Text* funds = _playerMoneyTxt.get();
  // Before PlayerLvinit has found a captain there is nothing to show, and the text keeps what it
  // holds.
  if (!captain || !funds) return;
  // The line is formatted again only when the funds or the text changed since it was written.
  const float money = captain->captainDateX_money;
  FundsShown& shown = fundsShown_;
  // The bits are compared, not the numbers, because a NaN never equals itself and would force a
  // new line in every frame. The text is compared as well, so a line overwritten from elsewhere is
  // put right. Going from 1500.4 to 1500.6 changes the bits, and the line goes from 1500 to 1501.
  if (std::bit_cast<std::uint32_t>(money) == shown.bits && shown.text.get() == funds && funds->text == shown.line) return;
  funds->text = "资金 " + Whole(money);
  // Taken after the write, so the next frame compares with what the text really holds.
  shown = {std::bit_cast<std::uint32_t>(money), funds, funds->text};
}

void PlayerUI::PlayerLvinit() {
  // Assigned before the check, so a failed lookup also drops the captain held so far.
  palyercapdx = PlayerManager::PlayerCaptain();
  CaptainDateX* captain = palyercapdx.get();
  if (!captain) {
    eng::Log::Warning("flight HUD: no player captain to show");
    return;
  }
  if (eng::Image* portrait = _playerHeadimage.get()) portrait->sprite = captain->captainDateX_sprite;
  SetRankDisplay();
}

// The argument is not read; it is there for the signature, and the event handler passes null.
void PlayerUI::PlayLvUp(std::shared_ptr<void>) {
  CaptainDateX* captain = palyercapdx.get();
  if (!captain) return;
  // The last rank has no next threshold: nothing to compare with, so no promotion.
  const std::optional<int> threshold = NextThreshold(captain->captainDateX_shipLevel);
  // Reaching the threshold exactly is enough. One call gives at most one rank and the surplus is
  // lost: with a threshold of 1000, experience 1300 becomes the next rank with 0.
  if (threshold && captain->captainDateX_Exp >= (float)*threshold) {
    ++captain->captainDateX_shipLevel;
    captain->captainDateX_Exp = 0;
  }
  // Refreshed without a promotion too, so the experience shown follows the captain's.
  SetRankDisplay();
}

// Writes insignia, title and experience from the captain's present rank, and changes nothing in
// the captain. With tint false the insignia keeps its colour.
void PlayerUI::SetRankDisplay(bool tint) {
  CaptainDateX* captain = palyercapdx.get();
  if (!captain) return;
  const int rank = captain->captainDateX_shipLevel;
  GameUI* game = Screens();
  eng::Image* insignia = _junxianLevelImage.get();
  // Without a GameUI the sprite is cleared, so the insignia of an earlier rank does not stay up.
  if (insignia) insignia->sprite = game ? GameUI::At(game->junxianLevelImggList, rank) : nullptr;
  StringManager* strings = Singleton::stringManager.get();
  // A rank outside the title list gives an empty title, which also matches none of the colour
  // words below.
  const bool named = strings && rank >= 0 && rank < (int)strings->junXianLvStringList.size();
  const std::string name = named ? strings->junXianLvStringList[(size_t)rank] : "";
  if (eng::Text* t = _playerLvNameTxt.get()) t->text = name;
  // The last rank shows its experience alone: there is no next threshold.
  std::string exp = Whole(captain->captainDateX_Exp);
  // Experience 250.4 with a next threshold of 1000 reads "250/1000".
  if (const std::optional<int> threshold = NextThreshold(rank)) exp += "/" + std::to_string(*threshold);
  if (eng::Text* t = _junxianLevelTxt.get()) t->text = exp;
  if (!tint || !insignia) return;
  // The title names the step within its band; a title that names none (the bare "中校", the
  // last rank) keeps the colour the insignia had.
  if (name.find("实习") != std::string::npos) insignia->color = eng::Color::green();
  else if (name.find("精英") != std::string::npos) insignia->color = eng::Color(1, 235 / 255.0f, 4 / 255.0f, 1);
  else if (name.find("荣耀") != std::string::npos) insignia->color = eng::Color::blue();
}

void PlayerUI::InitPlayerUIbtn() {
  SwitchOff(lookShipDistanceBtn);
  SwitchOff(lookquanxiTog);
}

void PlayerUI::OffAlltoggle() {
  const eng::Toggle* map = playerMiniMapInfoTog.get();
  if (eng::ToggleGroup* group = map ? map->group() : nullptr) group->SetAllTogglesOff();
  // Switched off one by one after the group, which also covers a toggle that is outside the star
  // map's group, or a star map toggle that has no group.
  SwitchOff(playerMiniMapInfoTog);
  SwitchOff(playerwearponInfoTog);
  SwitchOff(playerBussineesInfoTog);
  SwitchOff(playershipInfoTog);
}

// Puts the HUD back to plain flight, whichever view was open. The panels are hidden directly
// because the view handlers return early when their toggle goes off and hide only the in-game
// menu.
void PlayerUI::OnclickCloesPlayerInfo() {
  SetShown(closePlayerUIbtn, false);
  SetShown(backSationBtn, false);
  Click();
  const eng::Toggle* map = playerMiniMapInfoTog.get();
  if (eng::ToggleGroup* group = map ? map->group() : nullptr) group->SetAllTogglesOff();
  ViewPanels panels;
  if (ShipUI* yard = panels.yard) {
    // OpenView does not touch this panel, so it has to be hidden here.
    Hide(yard->shipSilderinterface);
    Hide(yard->shipTipsInfointerface);
    Hide(yard->shipCaptaininterface);
  }
  if (EquipmentUI* arms = panels.arms) {
    Hide(arms->equipPlayerInterface);
    Hide(arms->equipTipsUIInterface);
  }
  if (StationBussinessUI* trade = panels.trade) {
    Hide(trade->bussinessPlayerInterface);
    Hide(trade->bussinessTipsUIInterface);
  }
  CloseStarMap(minimap);
}

// No click of its own: closing the views at the end clicks, and a refusal is only its message.
void PlayerUI::OnclickBackStation() {
  ShipMove* move = FlagshipMove();
  if (!move) {
    eng::Log::Warning("flight HUD: no flagship to bring back to the station");
    return;
  }
  // The refusals are tested in order and only the first that applies is shown: a ship that is both
  // at war and in a station gets the war message.
  if (move->isWar) {
    WarInfoFeed::FloatingMessage("<color=#FF0000>战斗种无法返航</color>");
    return;
  }
  if (move->isInStation) {
    WarInfoFeed::FloatingMessage("<color=#FF0000>已在空间站</color>");
    return;
  }
  if (move->isLeaveStation) {
    WarInfoFeed::FloatingMessage("<color=#FF0000>请稍后尝试</color>");
    return;
  }
  WarInfoFeed::FloatingMessage("<color=#FF0000>正在返回空间站</color>");
  // The return is a coroutine, so it carries on over later frames while the lines below run at
  // once.
  if (ShipManager* ships = Singleton::shipManager.get()) StartCoroutine(ships->ShipBackStation());
  if (TimeManager* clock = Singleton::timeManager.get()) clock->gameTypeWarTimer = TimeManager::kParked;
  // Last, so the star map and this button stay in place when the return is refused above.
  OnclickCloesPlayerInfo();
}

// Switching on costs one item and starts both the flagship's fast move and the countdown bar;
// switching off ends the move and hides the bar, and gives nothing back.
void PlayerUI::OnlickFastMove(bool check) {
  Click();
  ShipMove* move = FlagshipMove();
  FastMoveSlider* bar = fastMoveSlider.get();
  if (check) {
    ShopManager* shop = Singleton::shopManager.get();
    CaptainDateX* captain = palyercapdx.get();
    // A missing shop or captain is handled like an empty hold: nothing is spent or started.
    if (shop && captain && shop->CheckHaveItemId(captain, kFastMoveItem)) {
      shop->MoveDownItemNum(captain, kFastMoveItem, 1);
      screen::Voice("engine启动");
      if (move) move->OpenFastMove();
      if (bar) bar->StartCountdown(kFastMoveSeconds);
    } else {
      WarInfoFeed::FloatingMessage("货舱没有分压中子源，无法启动", eng::Color::yellow());
      // The toggle was already on when this handler ran, so a refusal has to put it back.
      SwitchOff(fastMovetog);
    }
    return;
  }
  WarInfoFeed::FloatingMessage("关闭引擎负载", eng::Color::yellow());
  if (move) move->CloseFastMove();
  if (bar) bar->gameObject()->SetActive(false);
}

void PlayerUI::OnlickLookMission(bool check) {
  Click();
  PreFabManeger* prefabs = Singleton::preFabManeger.get();
  // Handled before the mission is looked up, so the line can still be taken away after the mission
  // has ended.
  if (!check) {
    if (prefabs) prefabs->DestroyBezier();
    SetShown(lookmissionTxt, false);
    return;
  }
  PlayerManager* pm = Singleton::playerManager.get();
  MissionDateX* mission = pm ? pm->playerGetMission.get() : nullptr;
  if (!mission) {
    WarInfoFeed::FloatingMessage("没有任务，无法核对目标");
    return;
  }
  eng::GameObject* ship = Flagship();
  eng::GameObject* target = mission->missionTargetOb.get();
  // Either end may be null, when there is no flagship or the mission has no target object;
  // CreateBezier is called all the same.
  if (prefabs) prefabs->CreateBezier(ship ? ship->transform() : nullptr, target ? target->transform() : nullptr);
  SetShown(lookmissionTxt, true);
}

void PlayerUI::OnclickMinimap(bool check) {
  ViewPreamble();
  // Switching off changes no panels: either another view's OpenView arranges them or
  // OnclickCloesPlayerInfo hides them.
  if (!check) return;
  OpenView(*this, /*starMap=*/true, false, false, false);
  // Built after OpenView, which leaves the map alone for this view only.
  if (MiniMap* map = minimap.get()) map->CreateMin3dMap();
}

void PlayerUI::CheckPlayerWeaponInfo(bool check) {
  ViewPreamble();
  if (!check) return;
  const ViewPanels panels = OpenView(*this, false, /*weapons=*/true, false, false);
  if (EquipmentUI* arms = panels.arms) {
    // Set before the list is filled, so the panel is already in the player's mode when it builds
    // its slots.
    arms->isPlyaerequipinfo = true;  // discard only, away from a station
    arms->InitEquipMentPlayerUI(palyercapdx);
  }
}

void PlayerUI::CheckPlayerBussinessInfo(bool check) {
  ViewPreamble();
  if (!check) return;
  const ViewPanels panels = OpenView(*this, false, false, /*cargo=*/true, false);
  if (StationBussinessUI* trade = panels.trade) {
    // Like the weapon view, the mode comes first and the fill second.
    trade->isplayerBussinessTipsUI = true;  // discard only
    trade->InitbussinessPlayerSlotUIList(palyercapdx);
  }
  // Opening the cargo or ship view takes the tip down; the weapon and star map views leave it.
  DestroyNewGameTip();
}

void PlayerUI::CheckPlayerShipInfo(bool check) {
  ViewPreamble();
  if (!check) return;
  const ViewPanels panels = OpenView(*this, false, false, false, /*ship=*/true);
  // Refreshes rank and experience on opening but leaves the insignia's colour alone.
  SetRankDisplay(false);
  CaptainDateX* captain = palyercapdx.get();
  if (eng::Image* portrait = _playerHeadimage.get(); portrait && captain)
    portrait->sprite = captain->captainDateX_sprite;
  if (ShipUI* yard = panels.yard) {
    // Without a captain an empty reference is passed, so the yard is still called and does not
    // simply keep the ship it had.
    yard->SetShipBsiceInfo(captain ? captain->captainDateX_shipDatx : eng::Ref<ShipDateX>());
    yard->SetPlayerShipslot();
    yard->SetShipuiBtnlist(false);
  }
  DestroyNewGameTip();
}

void PlayerUI::OnlickBackNear(bool on) {
  Click();
  TunnelUI::OutsiderWarpToggle(on);
}

// Start adds no listener for menuBtn; this handler is registered by name instead.
void PlayerUI::OnclickMenu() {
  Click();
  GameUI* game = Screens();
  if (MuenUI* menu = game ? game->muenUI.get() : nullptr) MuenUI::Show(menu->muenUIInterface);
}

// Adds one entry to the tips feed for each event, as a child of playerUItipsOB. Without the prefab
// or that parent the tip is dropped silently.
void PlayerUI::AismallWarEventTips(std::shared_ptr<eng::Sprite> sp, std::string str, eng::Color clor) {
  PreFabManeger* pf = Singleton::preFabManeger.get();
  if (!pf || !pf->playerTipsPrefab || !playerUItipsOB) return;
  eng::GameObject* ob = eng::Instantiate(pf->playerTipsPrefab.get(), playerUItipsOB.get());
  auto* tip = ob->GetComponent<PlayerinfosoltUI>();
  if (!tip) return;
  if (eng::Text* text = tip->playertipsInfotxt.get()) {
    text->text = str;
    text->color = clor;
  }
  // Assigned even when the event carries no sprite, so the prefab's own picture does not show
  // through.
  if (eng::Image* image = tip->playertipsInfoImage.get()) image->sprite = sp;
}

// Allows one banner at a time: while shipPosUI is set, a new text is dropped, not queued. Null
// means that nothing was made, whether because a banner is up or because the prefab or its
// component is missing.
ShipPosUI* PlayerUI::MakeBanner(const std::string& text) {
  if (shipPosUI) return nullptr;
  PreFabManeger* pf = Singleton::preFabManeger.get();
  if (!pf || !pf->shipPosUiPrefab) return nullptr;
  eng::GameObject* ob = eng::Instantiate(pf->shipPosUiPrefab.get(), transform());
  auto* banner = ob->GetComponent<ShipPosUI>();
  if (!banner) return nullptr;
  // Remembered at once, since this reference is what holds back the next banner.
  shipPosUI = banner;
  if (eng::Text* t = banner->shipPosUITxt.get()) t->text = text;
  return banner;
}

void PlayerUI::PlayerEnterSlorTipsUI(const std::string& strings, const eng::Color& clor) {
  ShipPosUI* banner = MakeBanner(strings);
  if (!banner) return;
  if (eng::Text* t = banner->shipPosUITxt.get()) {
    t->color = clor;
    // Must follow the colour assignment, which would overwrite it. The banner's own alpha replaces
    // the caller's, so the alpha in clor has no effect.
    t->color.a = banner->shipPosUIColor;
  }
}

void PlayerUI::PlayerEnterStationTipsUI(eng::Ref<ShipDateX> shipdax) {
  ShipDateX* ship = shipdax.get();
  // MakeBanner makes the same banner test; doing it here first saves the lookups below while one
  // is up.
  if (!ship || shipPosUI) return;
  auto* ai = ship->GetComponent<AIShipCtrl>();
  // The station is found through the ship's AI: its move target must carry a SolarSolt, which
  // supplies the name. A ship without an AI, without a target or heading for anything else gets no
  // banner.
  eng::Transform* target = ai ? ai->aiMovetarget.get() : nullptr;
  auto* point = target ? target->GetComponent<SolarSolt>() : nullptr;
  if (!point) return;
  // No colour is set here, so this banner keeps the one from its prefab.
  MakeBanner("您进入 " + point->solarHell.solarCNname + " 空间站");
}
